#include "link/Images.h"
