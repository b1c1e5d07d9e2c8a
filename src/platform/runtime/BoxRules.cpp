/*
 * Checks a dialog's declared text boxes in declared order and turns each box's text into the
 * number the run uses, or into a refusal that names the box. The builders copy a BoxRule with one
 * member changed, so a static declaration can chain them. Read converts one text by the rule's
 * kind, precision and range. CheckBoxes walks the rules, stores each passed number in BoxValues
 * and checks column orders as each whole-number box passes. BoxNamedByRefusal maps a message back
 * to a box, first by running the same check again, then by matching the cause line.
 */
#include "platform/runtime/BoxRules.h"

#include "platform/basic/CellNumber.h"
#include "platform/basic/Convert.h"
#include "platform/basic/MessageLines.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace vq {

namespace {

// The int16_t range, which RangePhrase names for a whole-number or column box whose rule leaves an
// end infinite.
constexpr int kLowest16 = -32768;
constexpr int kHighest16 = 32767;

std::string Bound(double value) { return ShortestText(value); }

// A caption on one line: its line breaks become blanks, none at the ends.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    // For example "\tx:\n" becomes " x: " and then "x:"; a text of blanks alone gives the empty
    // string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool InRange(const BoxRule& rule, double v)
{
    // An infinite bound is no bound at all; an open end refuses the bound itself, so Above(0)
    // refuses 0 and AtLeast(0) accepts it.
    if (std::isfinite(rule.low) && (v < rule.low || (rule.lowOpen && v == rule.low)))
        return false;
    if (std::isfinite(rule.high) && (v > rule.high || (rule.highOpen && v == rule.high)))
        return false;
    return true;
}

BoxRefusal Refused(const BoxRule& rule, const std::string& first, const std::string& prefix,
                   const std::string& caption, const std::string& text, const std::string& wrong)
{
    // The message is the dialog's first line joined to the cause line, with the prefix (a linked
    // window's) placed before the box's caption and text.
    return {rule.box, WithCause(first, prefix + BoxLine(caption, text, wrong))};
}

// The rule with one member set: what every builder does.
template <class Member, class Value>
BoxRule With(const BoxRule& rule, Member BoxRule::*member, Value&& value)
{
    // Builders are const and work on a copy, so chaining them on one rule never changes a rule
    // already declared.
    BoxRule r = rule;
    r.*member = std::forward<Value>(value);
    return r;
}

// The rule with one end of its range set (low and lowOpen, or high and
// highOpen): the bound, and whether the bound itself is refused.
BoxRule WithEnd(const BoxRule& rule, double BoxRule::*end, bool BoxRule::*open, double bound, bool refused)
{
    // For example Above(0) sets low to 0 and lowOpen to true; a later AtLeast on the same end
    // overwrites both.
    return With(With(rule, end, bound), open, refused);
}

} // namespace

BoxRule BoxRule::Refusals(std::string unreadableMessage, std::string outsideMessage) const
{
    return With(With(*this, &BoxRule::unreadable, std::move(unreadableMessage)), &BoxRule::outside,
                std::move(outsideMessage));
}

BoxRule BoxRule::IfEmpty(std::string message) const { return With(*this, &BoxRule::empty, std::move(message)); }
BoxRule BoxRule::IfAbove(std::string message) const { return With(*this, &BoxRule::above, std::move(message)); }
BoxRule BoxRule::Optional() const { return With(*this, &BoxRule::optional, true); }
BoxRule BoxRule::NoneBelowOne() const { return With(*this, &BoxRule::noneBelowOne, true); }
BoxRule BoxRule::Double() const { return With(*this, &BoxRule::doublePrecision, true); }
BoxRule BoxRule::NotZero() const { return With(*this, &BoxRule::nonZero, true); }

// Each call adds one group, and every group must hold; the options inside one call are
// alternatives. So .When({"Option1"}).When({"Option8"}) needs both controls set.
BoxRule BoxRule::When(std::vector<std::string> anyOf) const
{
    BoxRule r = *this;
    r.when.push_back(std::move(anyOf));
    return r;
}

BoxRule BoxRule::TypedNeedsChoice(std::vector<std::string> options) const
{
    return With(*this, &BoxRule::choice, std::move(options));
}

BoxRule BoxRule::Captioned(std::string fixedCaption) const
{
    // Clearing captionControl is what makes BoxCaption use the fixed caption instead of a
    // control's text.
    return With(With(*this, &BoxRule::captionControl, std::string()), &BoxRule::caption, std::move(fixedCaption));
}

BoxRule BoxRule::Above(double bound) const { return WithEnd(*this, &BoxRule::low, &BoxRule::lowOpen, bound, true); }
BoxRule BoxRule::AtLeast(double bound) const { return WithEnd(*this, &BoxRule::low, &BoxRule::lowOpen, bound, false); }
BoxRule BoxRule::Below(double bound) const { return WithEnd(*this, &BoxRule::high, &BoxRule::highOpen, bound, true); }
BoxRule BoxRule::AtMost(double bound) const { return WithEnd(*this, &BoxRule::high, &BoxRule::highOpen, bound, false); }

BoxRule ColumnBox(std::string box, std::string captionControl, int highest)
{
    BoxRule r;
    r.box = std::move(box);
    r.captionControl = std::move(captionControl);
    r.kind = BoxKind::kColumn;
    // Both ends closed: a column box accepts 1 through highest inclusive.
    r.low = 1;
    r.high = highest;
    return r;
}

BoxRule WholeNumberBox(std::string box, std::string captionControl, int low, int high)
{
    BoxRule r;
    r.box = std::move(box);
    r.captionControl = std::move(captionControl);
    r.kind = BoxKind::kWholeNumber;
    r.low = low;
    r.high = high;
    return r;
}

BoxRule NumberBox(std::string box, std::string captionControl)
{
    BoxRule r;
    r.box = std::move(box);
    r.captionControl = std::move(captionControl);
    r.kind = BoxKind::kNumber;
    return r;
}

// An empty condition holds. Within a group the short-circuit stops asking IsSet once one control
// is found set.
bool ConditionHolds(const BoxCondition& when, const DialogState& state)
{
    for (const std::vector<std::string>& anyOf : when) {
        bool held = false;
        for (const std::string& control : anyOf)
            held = held || state.IsSet(control);
        if (!held)
            return false;
    }
    return true;
}

bool BoxApplies(const BoxRule& rule, const DialogState& state) { return ConditionHolds(rule.when, state); }

std::string BoxCaption(const BoxRule& rule, const DialogState& state)
{
    return OneLine(rule.captionControl.empty() ? rule.caption : state.Text(rule.captionControl));
}

std::string RangePhrase(const BoxRule& rule)
{
    const bool hasLow = std::isfinite(rule.low);
    const bool hasHigh = std::isfinite(rule.high);
    // Whole numbers always get the "lies outside" form whatever the open flags; WholeNumberBox(…,
    // 1, 32767) gives "lies outside 1 to 32767.".
    if (rule.kind != BoxKind::kNumber) {
        // Whole numbers: both ends, the 16-bit ones where the box sets none.
        const double low = hasLow ? rule.low : kLowest16;
        const double high = hasHigh ? rule.high : kHighest16;
        return "lies outside " + Bound(low) + " to " + Bound(high) + ".";
    }
    if (hasLow && hasHigh) {
        if (rule.lowOpen && rule.highOpen)
            return "is not between " + Bound(rule.low) + " and " + Bound(rule.high) + ".";
        // A mixed range such as low 0 open, high 1 closed reads "lies outside 0 to 1 (0
        // excluded).".
        std::string phrase = "lies outside " + Bound(rule.low) + " to " + Bound(rule.high);
        if (rule.lowOpen)
            phrase += " (" + Bound(rule.low) + " excluded)";
        if (rule.highOpen)
            phrase += " (" + Bound(rule.high) + " excluded)";
        return phrase + ".";
    }
    if (hasLow)
        return (rule.lowOpen ? "is not above " : "is below ") + Bound(rule.low) + ".";
    if (hasHigh)
        return (rule.highOpen ? "is not below " : "is above ") + Bound(rule.high) + ".";
    // Reached only for a number box with no bound, where no range refusal arises.
    return "is not a number.";
}

double BoxValues::Number(const std::string& box) const
{
    const auto it = numbers_.find(box);
    if (it == numbers_.end())
        throw std::out_of_range("no number was checked in the box " + box);
    return it->second;
}

namespace {

// What the check makes of a box's text: its number, or the refusal's first
// line and what is wrong with the text; neither for an optional box left
// empty.
struct Reading {
    std::optional<double> value;
    // Points at one of the rule's own message strings, so the Reading is valid only while that
    // rule lives, as it does through CheckBoxes' loop.
    const std::string* first = nullptr;
    std::string wrong;
};

Reading Refusing(const std::string& first, std::string wrong)
{
    Reading r;
    r.first = &first;
    r.wrong = std::move(wrong);
    return r;
}

Reading Read(const BoxRule& rule, const std::string& text)
{
    // Neither a value nor a refusal: CheckBoxes skips the box and stores nothing for it.
    if (text.empty() && rule.optional)
        return {};
    // An empty box takes the `empty` message where one is declared, else the same message as any
    // other unreadable text.
    if (!IsNumeric(text))
        return Refusing(text.empty() && !rule.empty.empty() ? rule.empty : rule.unreadable, "is not a number.");
    // The number the run takes (a number box's double, which its single
    // is made from) and the number the range applies to (the single, for a
    // box read in single precision).
    double value = 0;
    double ranged = 0;
    // What the conversion made of a number the text gives otherwise: said
    // with the range it then lies outside.
    std::string converted;
    if (rule.kind == BoxKind::kNumber) {
        if (!TryParseDouble(text, value))
            return Refusing(rule.unreadable, "is beyond the double-precision range.");
        ranged = value;
        // A number not 0 that even double precision makes 0 ("1e-400"),
        // by the worksheet cells' own rule.
        if (ReadCellNumber(text).kind == CellNumberKind::kVanishes)
            converted = std::string(" (it is ") + (Trim(text)[0] == '-' ? "negative" : "positive") +
                        " but vanishes in double precision, below about 4.9E-324)";
        if (!rule.doublePrecision) {
            float single = 0;
            if (!TryCSng(text, single))
                return Refusing(rule.unreadable, "is beyond the single-precision range.");
            // Single precision can turn a double that is in range into a value out of range. For
            // example, with Below(1), "0.999999999" passes as a double but becomes 1 as a single,
            // so the refusal adds the single's text.
            if (single == 0 && value != 0)
                converted = std::string(" (it is ") + (value > 0 ? "positive" : "negative") +
                            " but vanishes in single precision, below about 1.4E-45)";
            else if (InRange(rule, value) && !InRange(rule, single))
                converted = " (it becomes " + SingleText(single) + " in single precision)";
            // The range and NotZero apply to the single, while the stored value stays the double;
            // BoxValues::Single casts it back.
            ranged = single;
        }
    } else {
        int16_t whole = 0;
        // A numeric text that fails here lies beyond 16 bits. A positive one takes the `above`
        // message where one is declared.
        if (!TryCInt(text, whole)) {
            double typed = 0;
            const bool aboveRange = !rule.above.empty() && TryParseDouble(text, typed) && typed > 0;
            return Refusing(aboveRange ? rule.above : rule.unreadable, RangePhrase(rule));
        }
        // Checked before the range, so a column of 0 passes with its value stored and names no
        // column, instead of being refused as below 1.
        if (rule.kind == BoxKind::kColumn && rule.noneBelowOne && whole < 1) {
            Reading none;
            none.value = whole;
            return none;
        }
        double typed = 0;
        // A text whose number differs from the whole it reads as is noted; "500.6" read as 501 in
        // a 1 to 500 box gives "lies outside 1 to 500 (it rounds to 501).".
        if (TryParseDouble(text, typed) && typed != whole)
            converted = " (it rounds to " + std::to_string(whole) + ")";
        value = ranged = whole;
    }
    // The note goes before the phrase's final period. The `above` message is chosen only when the
    // value passes the high end, or equals it when that end is open.
    const auto outside = [&](std::string phrase) {
        if (!converted.empty())
            phrase.insert(phrase.size() - 1, converted);
        const bool aboveRange = !rule.above.empty() && std::isfinite(rule.high) &&
                                (ranged > rule.high || (rule.highOpen && ranged == rule.high));
        return Refusing(aboveRange ? rule.above : rule.outside, std::move(phrase));
    };
    if (!InRange(rule, ranged))
        return outside(RangePhrase(rule));
    // Checked after the range, so a 0 that is also outside the range is refused with the range
    // phrase.
    if (rule.nonZero && ranged == 0)
        return outside("is 0.");
    Reading passed;
    passed.value = value;
    return passed;
}

} // namespace

std::optional<double> BoxNumber(const BoxRule& rule, const std::string& text) { return Read(rule, text).value; }

BoxCheck CheckBoxes(const BoxDeclaration& declaration, const DialogState& state, const std::string& prefix)
{
    BoxCheck check;
    for (const BoxRule& rule : declaration.rules) {
        if (!BoxApplies(rule, state)) {
            // The box is not read. If it declares a choice, none of the choice's options is set
            // and it holds non-blank text, it is refused so that a typed value is not silently
            // dropped. If another option is set, it is left alone.
            if (!rule.choice.empty() && !ConditionHolds({rule.choice}, state)) {
                const std::string typed = state.Text(rule.box);
                if (!Trim(typed).empty()) {
                    check.refusal = Refused(rule, rule.unreadable, prefix, BoxCaption(rule, state), typed,
                                            "is typed, but its option is not chosen.");
                    return check;
                }
            }
            continue;
        }
        const std::string text = state.Text(rule.box);
        const Reading read = Read(rule, text);
        if (read.first) {
            check.refusal = Refused(rule, *read.first, prefix, BoxCaption(rule, state), text, read.wrong);
            return check;
        }
        // An optional box left empty: it is not stored, and no order involving it is checked.
        if (!read.value)
            continue;
        check.values.Set(rule.box, *read.value);
        // Orders compare columns and whole numbers only, so a number box never triggers them.
        if (rule.kind == BoxKind::kNumber)
            continue;
        // An order is looked at whenever either of its boxes passes, but is checked only once both
        // hold values, that is, right after the later of the two in the declared order. The
        // refusal names the `last` box.
        for (const BoxOrder& order : declaration.orders) {
            if (order.first != rule.box && order.last != rule.box)
                continue;
            if (!check.values.Holds(order.first) || !check.values.Holds(order.last))
                continue;
            const int first = check.values.Whole(order.first);
            const int last = check.values.Whole(order.last);
            if (last < first || (order.strict && last == first)) {
                check.refusal = BoxRefusal{order.last, WithCause(order.message, prefix + FirstAfterLastLine(first, last))};
                return check;
            }
        }
    }
    return check;
}

std::optional<BoxRefusal> FirstRefusedBox(const BoxDeclaration& declaration, const DialogState& state,
                                          const std::string& prefix)
{
    return CheckBoxes(declaration, state, prefix).refusal;
}

namespace {

// Whether a cause line names the column box as the lines about the data
// read through it do: the box's caption (without its closing colon) opens
// the line, then ": ", " (" or " and ", and the first column the line names
// after it is the box's ("x: column 9 holds no values.", "x (column 2) has
// 24 values, ...", "x: every value of column 2 is 5.", "x and y both name
// column 3: ...").
bool NamesColumnOf(const BoxRule& rule, const DialogState& state, const std::string& cause)
{
    if (rule.kind != BoxKind::kColumn)
        return false;
    // The column is read through the same conversion the check uses; a text the rule refuses, or
    // an empty optional box, names no column.
    const std::optional<double> column = BoxNumber(rule, state.Text(rule.box));
    const std::string caption = BareCaption(BoxCaption(rule, state));
    if (!column || caption.empty() || cause.compare(0, caption.size(), caption) != 0)
        return false;
    const std::string rest = cause.substr(caption.size());
    bool separated = false;
    // The caption must be followed at once by one of these separators, so a caption that merely
    // begins another word does not match.
    for (const char* separator : {": ", " (", " and "})
        separated = separated || rest.rfind(separator, 0) == 0;
    if (!separated)
        return false;
    // Only the first "column " after the caption counts, for example the 9 in "x: column 9 holds
    // no values.".
    static const std::string kColumnWord = "column ";
    const std::string::size_type at = rest.find(kColumnWord);
    if (at == std::string::npos)
        return false;
    std::string::size_type end = at + kColumnWord.size();
    std::string digits;
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9')
        digits += rest[end++];
    // Fewer than six digits keeps std::stoi from overflowing on a long run of digits.
    return !digits.empty() && digits.size() < 6 && std::stoi(digits) == static_cast<int>(*column);
}

} // namespace

std::optional<std::string> BoxNamedByRefusal(const BoxDeclaration& declaration, const DialogState& state,
                                             const std::string& refusal, const std::string& prefix)
{
    // An exact match with the check's own refusal names its box directly.
    if (const std::optional<BoxRefusal> refused = FirstRefusedBox(declaration, state, prefix);
        refused && refused->message == refusal)
        return refused->box;
    const std::string::size_type lineEnd = refusal.find('\n');
    // A message without a second line, or whose second line does not open with the prefix, names
    // no box.
    if (lineEnd == std::string::npos || refusal.compare(lineEnd + 1, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string cause = refusal.substr(lineEnd + 1 + prefix.size());
    for (const BoxRule& rule : declaration.rules) {
        if (!BoxApplies(rule, state))
            continue;
        // BoxLine with an empty cause gives the caption and the quoted text, the opening that a
        // run's stop about that box writes.
        const std::string opening = BoxLine(BoxCaption(rule, state), state.Text(rule.box), "");
        if (cause.compare(0, opening.size(), opening) == 0)
            return rule.box;
    }
    // Tried only after no box's opening matched, so a box named by caption and text wins over one
    // matched by its column number.
    for (const BoxRule& rule : declaration.rules) {
        if (BoxApplies(rule, state) && NamesColumnOf(rule, state, cause))
            return rule.box;
    }
    return std::nullopt;
}

} // namespace vq
