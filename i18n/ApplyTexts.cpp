#include "i18n/ApplyTexts.h"
