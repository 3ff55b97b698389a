#pragma once
// StudentLogName: how a log line names a student. An id begins with the student's cleaned e-mail
// address, which the log must not carry: outside a development build (--dev) a student is named
// by a short one-way digest of the id ("student 3f9a0c12b7e4"), the same for the same id, so that
// the lines of one student can still be followed. A development build names the id itself.

#include <string>

namespace halden {

class StudentLogName {
public:
    StudentLogName() = delete;
    static std::string Of(const std::string& userId);
    // The digest form, whatever the build.
    static std::string Digest(const std::string& userId);
};

} // namespace halden
