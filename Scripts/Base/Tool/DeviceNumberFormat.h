#pragma once
// The device's current number format as the foundation reads and writes
// numbers: the decimal separator of the application environment's device profile.

class DeviceNumberFormat {
public:
    DeviceNumberFormat() = delete;

    static char DecimalSeparator();
};
