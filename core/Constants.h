#pragma once
// Shared key names and link prefixes.

#include <string>

namespace halden {

class Constants {
public:
    static inline const std::string KeyIncognito = "INCOGNITO";
    static inline const std::string KeyPin = "PIN_NUMBER";
    // Wrong PINs typed on the clock in a row, and until when further entries are ignored.
    static inline const std::string KeyPinWrongInARow = "PIN_WRONG_IN_A_ROW";
    static inline const std::string KeyPinIgnoredUntil = "PIN_IGNORED_UNTIL";
    // 1: the student switched the background sound off.
    static inline const std::string KeyBackgroundSoundOff = "BG_SOUND_OFF_I";
    static inline const std::string Tel = "tel://";
    // The place-search link prefix of a public map service (setting "links.maps").
    static std::string Maps();
    // The base address of the messaging service's click-to-chat links, without a trailing "/"
    // (setting "links.whatsapp").
    static std::string WhatsApp();
};

} // namespace halden
