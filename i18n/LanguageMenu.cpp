#include "i18n/LanguageMenu.h"
