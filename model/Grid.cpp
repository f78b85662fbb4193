#include "model/Grid.h"
