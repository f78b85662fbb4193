#include "model/StandardValues.h"
