// Placeholder translation unit so that app_lib always has a source; replaced by the app shell.
namespace halden { const char* VersionText() { return "0.1.0"; } }
