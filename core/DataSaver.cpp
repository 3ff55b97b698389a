/*
 * Passes the diary and contacts texts to the settings store and back. A failed save is logged and
 * not reported to the caller, while KeepUnreadable returns its outcome so that a caller can avoid
 * writing over a text still in place.
 */
#include "core/DataSaver.h"

#include "engine/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace halden {

namespace {
platform::SettingsStore& Store() { return platform::SettingsStore::Instance(); }
void Save(const std::string& key, const std::string& json) {
    if (auto r = Store().SetString(key, json); !r.Ok()) engine::LogError("No se pudo guardar " + key + ": " + r.ErrorText());
}
} // namespace

bool DataSaver::HasNotesSaved() { return Store().HasKey(NotesKey) && !Store().GetString(NotesKey).empty(); }
bool DataSaver::HasNumbersSaved() { return Store().HasKey(Numbers); }
void DataSaver::SaveNotes(const std::string& jsonData) { Save(NotesKey, jsonData); }
void DataSaver::SaveNumbers(const std::string& jsonData) { Save(Numbers, jsonData); }
std::string DataSaver::LoadNotesJsonData() { return Store().GetString(NotesKey, ""); }
std::string DataSaver::LoadNumbersJsonData() { return Store().GetString(Numbers, ""); }

bool DataSaver::KeepUnreadable(const std::string& key, const std::string& asideKey) {
    const std::string text = Store().GetString(key, "");
    std::string target = asideKey;
    // Stops at the first name that is free or already holds this same text, so a retry after a
    // failed delete reuses its copy. With other texts under "A" and "A_2", the target becomes
    // "A_3".
    for (int n = 2; Store().HasKey(target) && Store().GetString(target, "") != text; ++n) target = asideKey + "_" + std::to_string(n);
    if (!Store().HasKey(target)) {
        if (auto r = Store().SetString(target, text); !r.Ok()) {
            engine::LogError("El texto guardado en " + key + " no se puede leer y no se pudo apartar: " + r.ErrorText());
            return false;
        }
    }
    // Deleted only once the copy is in place, so a failure at either step leaves the text under at
    // least one key.
    if (auto r = Store().DeleteKey(key); !r.Ok()) {
        engine::LogError("No se pudo borrar " + key + " tras apartarlo: " + r.ErrorText());
        return false;
    }
    engine::LogWarning("El texto guardado en " + key + " no se puede leer; se guarda aparte en " + target);
    return true;
}

} // namespace halden
