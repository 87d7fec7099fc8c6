#include "VOrgHost.h"

VOrgHost::~VOrgHost() = default;
