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

} // namespace halden
