#include "i18n/TextTable.h"
