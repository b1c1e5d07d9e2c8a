/*
 * Keeps one source function for the whole process in a function-local static; SetTypedColumnSource
 * swaps it, and TypedColumnText asks it, giving "" while none is set.
 */
#include "platform/basic/TypedColumns.h"

#include <utility>

namespace vq {

namespace {
TypedColumnSource& Source()
{
    static TypedColumnSource source;
    return source;
}
} // namespace

TypedColumnSource SetTypedColumnSource(TypedColumnSource source)
{
    // The move leaves the static valid but unspecified, and the next line overwrites it at once.
    TypedColumnSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

std::string TypedColumnText(int column, const std::string& caption)
{
    return Source() ? Source()(column, caption) : std::string();
}

} // namespace vq
