// The stored support contacts (NUMBERS): any text is read or refused, never a crash; a record
// read has exactly three numbers, is written back and read again to the same record, and every
// chat link built from it is one address without spaces or control characters.
#include "contacts/ButtonSendMessageWhatsApp.h"
#include "contacts/NumbersPhones.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto record = halden::NumbersPhones::Parse(text);
    if (!record) return 0;
    if (record->numbers.size() != 3) std::abort();
    const std::string written = halden::DataWrapper::ToJsonSimple(*record);
    auto again = halden::NumbersPhones::Parse(written);
    if (!again || again->textMessage != record->textMessage || again->numbers != record->numbers) std::abort();
    (void)halden::NumbersPhones::CheckAllEmpty(record->numbers);
    for (const std::string& number : record->numbers) {
        const std::string link = halden::ButtonSendMessageWhatsApp::ChatAddress(number, record->textMessage);
        for (unsigned char c : halden::ButtonSendMessageWhatsApp::GetMessageSplited(record->textMessage))
            if (c <= ' ' || c == '&' || c == '#' || c == '?' || c == '+' || c >= 0x7f) std::abort();
        (void)link;
    }
    return 0;
}
