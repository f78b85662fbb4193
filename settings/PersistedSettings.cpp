#include "settings/PersistedSettings.h"
