#include "link/LinkSteps.h"
