#include "Scripts/Base/Tool/DeviceNumberFormat.h"

#include "Platform/App/Application.h"

char DeviceNumberFormat::DecimalSeparator() { return Platform::App::Application::decimalSeparator(); }
