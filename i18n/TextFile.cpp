#include "i18n/TextFile.h"
