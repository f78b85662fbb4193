#include "link/PortList.h"
