#include "Scripts/Base/Tool/CalculateFlag.h"

#include <mutex>
#include <utility>

namespace {

struct Signs {
    std::mutex mutex;
    std::string minus = "-";
    std::string multiple = "*";
    std::string division = "/";
};

Signs& State() {
    static Signs signs;
    return signs;
}

std::string Read(std::string Signs::*member) {
    Signs& signs = State();
    std::lock_guard lock(signs.mutex);
    return signs.*member;
}

void Write(std::string Signs::*member, std::string value) {
    Signs& signs = State();
    std::lock_guard lock(signs.mutex);
    signs.*member = std::move(value);
}

}  // namespace

std::string CalculateFlag::Minus() { return Read(&Signs::minus); }
std::string CalculateFlag::Multiple() { return Read(&Signs::multiple); }
std::string CalculateFlag::Division() { return Read(&Signs::division); }
void CalculateFlag::SetMinus(std::string value) { Write(&Signs::minus, std::move(value)); }
void CalculateFlag::SetMultiple(std::string value) { Write(&Signs::multiple, std::move(value)); }
void CalculateFlag::SetDivision(std::string value) { Write(&Signs::division, std::move(value)); }
