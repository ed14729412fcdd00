/*
 * Translates XMPP error conditions between enum values and their names on the wire. Constant
 * tables hold the names, and a name's position in its table gives the enum value, so table order
 * and enum order must stay in step. Reading a condition tries its table first and the short alias
 * list after that, so an alias is read but never written back. An unknown name gives nullopt and a
 * value outside the table gives "", which leaves the reaction to the caller.
 */
#include "xmpp/condition_names.h"

#include "xmpp/name_table.h"

#include <QLatin1String>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace xmpp {

namespace {

// Sorted by character codes, as the RFC lists them: looked up by lower bound.
constexpr std::array<const char*, 24> streamConditions{
    "bad-format", "bad-namespace-prefix", "conflict",
    "connection-timeout", "host-gone", "host-unknown",
    "improper-addressing", "internal-server-error", "invalid-from",
    "invalid-id", "invalid-namespace", "invalid-xml",
    "not-authorized", "policy-violation", "remote-connection-failed",
    "resource-constraint", "restricted-xml", "see-other-host",
    "system-shutdown", "undefined-condition", "unsupported-encoding",
    "unsupported-stanza-type", "unsupported-version", "xml-not-well-formed",
};

// Must stay sorted for the binary search in positionOf, and in the order of SASLFailure::error_t,
// because a position is cast straight to that enum.
constexpr std::array<const char*, 7> saslConditions{
    "aborted", "incorrect-encoding", "invalid-authzid",
    "invalid-mechanism", "mechanism-too-weak", "not-authorized",
    "temporary-auth-failure",
};

// The position is the type's value, with "" at 0 for no error. The order is not alphabetical
// ("modify" stands before "auth"), so positionOf cannot search this table.
constexpr std::array<const char*, 6> stanzaErrorTypes{"", "cancel", "continue", "modify", "auth", "wait"};

// Position plus one is the condition's value; 0 is no error.
constexpr std::array<const char*, 22> stanzaConditions{
    "bad-request", "conflict", "feature-not-implemented",
    "forbidden", "gone", "internal-server-error",
    "item-not-found", "jid-malformed", "not-acceptable",
    "not-allowed", "not-authorized", "payment-required",
    "recipient-unavailable", "redirect", "registration-required",
    "remote-server-not-found", "remote-server-timeout", "resource-constraint",
    "service-unavailable", "subscription-required", "undefined-condition",
    "unexpected-request",
};

// Consulted only after streamConditions has no match, by a linear scan, so the order here is free.
constexpr std::array<std::pair<const char*, StreamError::error_t>, 3> streamAliases{{
    {"not-well-formed", StreamError::XML_NOT_WELL_FORMED},
    {"reset", StreamError::UNDEFINED_CONDITION},
    {"unsupported-feature", StreamError::UNDEFINED_CONDITION},
}};

constexpr std::array<std::pair<const char*, SASLFailure::error_t>, 4> saslAliases{{
    {"account-disabled", SASLFailure::NOT_AUTHORIZED},
    {"credentials-expired", SASLFailure::NOT_AUTHORIZED},
    {"encryption-required", SASLFailure::MECHANISM_TOO_WEAK},
    {"malformed-request", SASLFailure::INCORRECT_ENCODING},
}};

constexpr std::array<std::pair<const char*, Stanza::error_t>, 1> stanzaAliases{{
    {"policy-violation", Stanza::NOT_ACCEPTABLE},
}};

// The position of `name` in a sorted table, or -1.
template<std::size_t N>
int positionOf(const std::array<const char*, N>& table, QStringView name)
{
    // Finds the first entry not less than the name, which is a match only if it is equal: "reset"
    // lands on "resource-constraint" at 15.
    const auto it = std::lower_bound(table.begin(), table.end(), name,
                                     [](const char* entry, QStringView key) { return QLatin1String(entry) < key; });
    // The end check has to come first, since a name sorting after the last entry leaves nothing to
    // dereference.
    if (it == table.end() || QLatin1String(*it) != name)
        return -1;
    return static_cast<int>(std::distance(table.begin(), it));
}

template<class T, std::size_t N>
std::optional<T> aliasOf(const std::array<std::pair<const char*, T>, N>& aliases, QStringView name)
{
    for (const auto& [alias, value] : aliases) {
        if (QLatin1String(alias) == name)
            return value;
    }
    return std::nullopt;
}

template<std::size_t N>
const char* nameAt(const std::array<const char*, N>& table, int position)
{
    // The range check covers enum values that have no name, negative ones included; the result is
    // never a null pointer.
    return position >= 0 && position < static_cast<int>(N) ? table[static_cast<std::size_t>(position)] : "";
}

} // namespace

const char* streamErrorName(StreamError::error_t condition)
{
    return nameAt(streamConditions, condition);
}

const char* stanzaErrorTypeName(Stanza::error_type_t type)
{
    return nameAt(stanzaErrorTypes, type);
}

const char* stanzaErrorConditionName(Stanza::error_t condition)
{
    // Undoes the shift by one: value 2 reads position 1, "conflict".
    return condition == Stanza::ERROR_NONE ? "" : nameAt(stanzaConditions, condition - 1);
}

std::optional<StreamError::error_t> streamErrorFromName(QStringView name)
{
    // Zero is a real condition here ("bad-format"), so a miss is told by a negative position.
    if (const int position = positionOf(streamConditions, name); position >= 0)
        return static_cast<StreamError::error_t>(position);
    return aliasOf(streamAliases, name);
}

std::optional<SASLFailure::error_t> saslFailureFromName(QStringView name)
{
    if (const int position = positionOf(saslConditions, name); position >= 0)
        return static_cast<SASLFailure::error_t>(position);
    return aliasOf(saslAliases, name);
}

std::optional<Stanza::error_type_t> stanzaErrorTypeFromName(QStringView name)
{
    if (const int position = nameIndex(stanzaErrorTypes, name, 1); position >= 0)
        return static_cast<Stanza::error_type_t>(position);
    return std::nullopt;
}

std::optional<Stanza::error_t> stanzaErrorConditionFromName(QStringView name)
{
    // The table has no entry for "no error", so positions move up by one: "bad-request" at 0
    // becomes 1. The alias values are enum constants already and are not shifted.
    if (const int position = positionOf(stanzaConditions, name); position >= 0)
        return static_cast<Stanza::error_t>(position + 1);
    return aliasOf(stanzaAliases, name);
}

} // namespace xmpp
