#pragma once
// FamilyMember: who a family figure is.

namespace halden {

enum class FamilyMember { Man = 0, Woman = 1, Kid = 2 };

} // namespace halden
