#include "QCefBridge.h"
