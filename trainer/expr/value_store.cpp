#include "trainer/expr/value_store.h"
