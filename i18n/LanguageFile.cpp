#include "i18n/LanguageFile.h"
