#pragma once

#include <string>

namespace platform {

// Where no display can be reached, says so and returns false.
bool checkDisplay(const char* programName);

// While the platform starts, Qt's messages wait here. When no platform plugin starts Qt ends the process with a
// fatal message of several lines (status 134); the program says what it says without a display and ends with 1.
class PlatformStart final
{
public:
    explicit PlatformStart(std::string programName);
    // Hands the messages that waited to the handler that was there before.
    ~PlatformStart();
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;
};

} // namespace platform
