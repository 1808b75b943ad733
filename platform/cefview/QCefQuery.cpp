#include "QCefQuery.h"
