/*
 * Builds read queries by copying: a builder method copies the query, changes one part of the
 * params and returns the copy. A bad member path is stored in the copy as text, while misuse of
 * the chain is asserted. GetValueAsync() brings it together: it looks for a stored problem, then
 * for a missing database, then checks the bounds, and only then hands path and params to the
 * database.
 */
#include "platform/cloud/Query.h"

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/DatabaseReference.h"

#include <fmt/format.h>

#include <cassert>
#include <cmath>

namespace platform {

namespace {

// Why a bound is refused under `order`, or empty.
std::string CheckBound(const QueryBound& bound, QueryOrder order) {
    const nlohmann::json& v = bound.value;
    // Unordered counts as key order, so StartAt(5) without an OrderBy call is refused while
    // StartAt("5") passes.
    if (order == QueryOrder::Key || order == QueryOrder::Unordered) {
        if (!v.is_string()) return "with key order, query bounds must be keys (strings)";
        if (bound.key) return "with key order, a bound cannot also name a key";
        return {};
    }
    if (!(v.is_null() || v.is_boolean() || v.is_number() || v.is_string()))
        return "query bounds must be null, a boolean, a number or a string";
    // JSON cannot express NaN or infinity, and NaN has no place in an ordering.
    if (v.is_number_float() && !std::isfinite(v.get<double>())) return "query bounds must be finite numbers";
    return {};
}

} // namespace

Query Query::Ordered(QueryOrder order) const {
    assert(params_.order == QueryOrder::Unordered && "a query is ordered once");
    Query query = *this;
    query.params_.order = order;
    return query;
}

Query Query::OrderByChild(std::string_view memberPath) const {
    Query query = Ordered(QueryOrder::Child);
    // On a bad path the order is still Child but `member` stays at its default, so it is the
    // stored problem that stops the read.
    auto member = DatabasePath::Parse(memberPath);
    if (!member) query.AddQueryProblem("OrderByChild: " + member.ErrorText());
    else if (member.Value().IsRoot()) query.AddQueryProblem("OrderByChild needs a member name; use OrderByValue");
    else query.params_.member = std::move(member.Value());
    return query;
}

Query Query::OrderByKey() const { return Ordered(QueryOrder::Key); }

Query Query::OrderByValue() const { return Ordered(QueryOrder::Value); }

// `which` is a pointer to member, which lets the start and the end share this body. An empty
// `childKey` leaves ties uncut.
Query Query::WithBound(std::optional<QueryBound> QueryParams::*which, nlohmann::json value,
                       std::optional<std::string> childKey) const {
    assert(!(params_.*which) && "a query bound is set once");
    Query query = *this;
    query.params_.*which = QueryBound{std::move(value), std::move(childKey)};
    return query;
}

Query Query::StartAt(nlohmann::json value) const { return WithBound(&QueryParams::start, std::move(value), {}); }

Query Query::StartAt(nlohmann::json value, std::string_view childKey) const {
    return WithBound(&QueryParams::start, std::move(value), std::string(childKey));
}

Query Query::EndAt(nlohmann::json value) const { return WithBound(&QueryParams::end, std::move(value), {}); }

Query Query::EndAt(nlohmann::json value, std::string_view childKey) const {
    return WithBound(&QueryParams::end, std::move(value), std::string(childKey));
}

// Both ends of the range are inclusive, so giving them the same value selects just the children
// equal to it.
Query Query::EqualTo(nlohmann::json value) const { return StartAt(value).EndAt(value); }

Query Query::EqualTo(nlohmann::json value, std::string_view childKey) const {
    return StartAt(value, childKey).EndAt(value, childKey);
}

Query Query::LimitToFirst(size_t count) const {
    assert(count > 0 && !params_.limitToFirst && !params_.limitToLast && "a query has one non-zero limit");
    Query query = *this;
    query.params_.limitToFirst = count;
    return query;
}

Query Query::LimitToLast(size_t count) const {
    assert(count > 0 && !params_.limitToFirst && !params_.limitToLast && "a query has one non-zero limit");
    Query query = *this;
    query.params_.limitToLast = count;
    return query;
}

std::string Query::Blocker() const {
    if (!problem_.empty()) return problem_;
    if (!queryProblem_.empty()) return queryProblem_;
    if (!database_) return "no cloud database";
    return {};
}

engine::Future<DataSnapshot> Query::GetValueAsync() const {
    std::string why = Blocker();
    // Bounds are checked here and not in StartAt() or EndAt(), because the order may be set later
    // in the chain.
    for (const auto& bound : {params_.start, params_.end})
        if (why.empty() && bound) why = CheckBound(*bound, params_.order);
    if (!why.empty()) return engine::Future<DataSnapshot>::FromResult(engine::Result<DataSnapshot>::Failure(why));
    return database_->Read(path_, params_);
}

DatabaseReference Query::GetReference() const {
    DatabaseReference reference(database_, path_);
    // Only the path's problem carries over: a bad member path in OrderByChild() does not spoil the
    // plain node.
    reference.AddProblem(problem_);
    return reference;
}

} // namespace platform
