#pragma once
// Forms, data modules and the application object.
#include "platform/forms/Application.h"
#include "platform/forms/DataModule.h"
#include "platform/forms/Form.h"
