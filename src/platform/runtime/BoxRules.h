#pragma once
// The boxes of a dialog, declared once beside the dialog, and the one check
// that OK makes of them before anything is read or computed.
//
// A dialog declares each box it reads: the control that names it (the label,
// frame or option beside it), its kind (a column, a whole number, a number),
// the range the run applies, whether it may stay empty, and when the run
// reads it (an option selected, a check box ticked). It declares them in
// screen order (top to bottom, left to right). OK checks every box that
// applies, in that order, and refuses the first one the run could not use
// with the dialog's own message and the line that names the box, its text
// and the range:
//
//   Incompatible option value(s)
//   x: "abc" is not a number.
//
// A box read while one option of a choice is chosen (a kind of limits) and
// declared TypedNeedsChoice is also refused where it holds a text while no
// option of that choice is chosen; while another is chosen it is left as it
// is, neither read nor refused:
//
//   Incompatible option value(s)
//   B: Percentage limits +/-: "10" is typed, but its option is not chosen.
//
//   static const BoxDeclaration boxes = {{
//       ColumnBox("Text10", "Label12", 500).Refusals(kIncompatible, kColumnRefused),
//       NumberBox("Text3", "Label3").Above(0).Refusals(kIncompatible, kIncompatible),
//       WholeNumberBox("Text5", "Option8", 1, 32767).Optional().When({"Option1"}).When({"Option8"}),
//   }};
//
//
// The check returns the numbers of the boxes that passed (BoxValues): the run
// takes its options from them, never from the boxes' texts, so that the check
// and the run convert a text one way.
//
// No Qt here: the dialog's controls are seen through DialogState.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vq {

enum class BoxKind {
    kColumn,      // a worksheet column: a 16-bit whole number from 1 up
    kWholeNumber, // a 16-bit whole number (rounded, halves to even)
    kNumber,      // a number (single precision unless declared double)
};

// When a box is read: every group holds one option button or check box that
// is set (selected, ticked); no group means always.
using BoxCondition = std::vector<std::vector<std::string>>;

struct BoxRule {
    std::string box;            // the text box ("Text10")
    std::string captionControl; // the control whose text names the box
    std::string caption;        // a fixed caption, used when captionControl is empty
    BoxKind kind = BoxKind::kNumber;
    // The numbers accepted (after rounding, for whole numbers); an infinite
    // bound is none.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool lowOpen = false;  // low itself refused
    bool highOpen = false; // high itself refused
    bool optional = false; // an empty box passes (the run then does without it)
    bool noneBelowOne = false; // a column below 1 names no column and passes
    bool nonZero = false;      // 0 refused (a constant the run divides by)
    bool doublePrecision = false;
    // The options of the one choice the box's own option belongs to: a text
    // typed into the box while none of them is chosen is refused, never
    // dropped without a word; while another is chosen the box is left as it
    // is (the user may come back to its option), neither read nor refused.
    std::vector<std::string> choice;
    BoxCondition when;
    // The dialog's first lines: a text that is no number (an empty box
    // included, unless `empty` is given) or a number beyond the kind's range
    // (16 bits, single or double precision); a number outside the range.
    std::string unreadable = "Incompatible option value(s)";
    std::string outside = "Incompatible option value(s)";
    std::string empty;
    // The first line of a refusal of a number above the range, a whole
    // number beyond 16 bits included, where it differs from `outside` (whose
    // message names the other end: "... < 5: No analysis!").
    std::string above;

    // Builders, for declarations that read as a table.
    BoxRule Refusals(std::string unreadableMessage, std::string outsideMessage) const;
    BoxRule IfEmpty(std::string message) const;
    BoxRule IfAbove(std::string message) const;
    BoxRule Optional() const;
    BoxRule NoneBelowOne() const;
    BoxRule Double() const;
    BoxRule NotZero() const;
    BoxRule When(std::vector<std::string> anyOf) const;
    BoxRule TypedNeedsChoice(std::vector<std::string> options) const;
    BoxRule Captioned(std::string fixedCaption) const;
    BoxRule Above(double bound) const;   // (bound, ...
    BoxRule AtLeast(double bound) const; // [bound, ...
    BoxRule Below(double bound) const;   // ..., bound)
    BoxRule AtMost(double bound) const;  // ..., bound]
};

// A column box from 1 to `highest`; a whole number from `low` to `high`; a
// number (any, until a bound is added).
BoxRule ColumnBox(std::string box, std::string captionControl, int highest);
BoxRule WholeNumberBox(std::string box, std::string captionControl, int low, int high);
BoxRule NumberBox(std::string box, std::string captionControl);

// The first line of a refusal of two columns in the wrong order.
inline constexpr const char* kColumnOrderRefusal = "Incompatible column selection(s)";

// Two column boxes of one range of columns: `last` may not come before
// `first` (strict: must come after it). Checked when both boxes have
// passed, right after the later of the two in the declared order.
struct BoxOrder {
    std::string first;
    std::string last;
    bool strict = false;
    std::string message = kColumnOrderRefusal;
};

// The boxes of another window that the run reads (a dialog that holds more
// options, opened from this one): checked after this dialog's own, when
// `when` holds here and the window is loaded; `prefix` opens their cause
// line.
struct LinkedBoxes {
    std::string window;
    BoxCondition when;
    std::string prefix;
};

struct BoxDeclaration {
    std::vector<BoxRule> rules;
    std::vector<BoxOrder> orders;
    std::vector<LinkedBoxes> linked;
};

// A dialog's controls as the check sees them. A name the dialog does not
// have is a fault of the program (the adapter throws).
struct DialogState {
    virtual ~DialogState() = default;
    // A text box's text as typed; the caption of a label, frame, option
    // button or check box.
    virtual std::string Text(const std::string& control) const = 0;
    // An option button selected, a check box ticked.
    virtual bool IsSet(const std::string& control) const = 0;
};

struct BoxRefusal {
    std::string box;
    std::string message; // the dialog's first line, then the cause line
};

// The numbers of the boxes that passed the check, by box: a column or a
// whole number as the 16-bit integer its text rounds to, a number as the
// double its text converts to (and, for a box read in single precision,
// the single made from it). A box the run does not read as the dialog
// stands, and an optional box left empty, holds none.
class BoxValues {
public:
    void Set(const std::string& box, double value) { numbers_[box] = value; }
    bool Holds(const std::string& box) const { return numbers_.count(box) > 0; }
    // The box's number. A box that holds none is a fault of the program
    // (std::out_of_range): the run asks only for the boxes the check read.
    double Number(const std::string& box) const;
    // A box read in single precision: the single its check accepted.
    float Single(const std::string& box) const { return static_cast<float>(Number(box)); }
    int16_t Whole(const std::string& box) const { return static_cast<int16_t>(Number(box)); }
    // An optional box's number, or `none` when it holds none.
    double NumberOr(const std::string& box, double none) const { return Holds(box) ? Number(box) : none; }
    int16_t WholeOr(const std::string& box, int16_t none) const { return Holds(box) ? Whole(box) : none; }

private:
    std::map<std::string, double> numbers_;
};

// What the check found: the first box refused (none when every box passed)
// and the numbers of the boxes that passed before it.
struct BoxCheck {
    std::optional<BoxRefusal> refusal;
    BoxValues values;
};

// True when every group of `when` holds a control that is set.
bool ConditionHolds(const BoxCondition& when, const DialogState& state);
// True when the rule's box is read as the dialog stands.
bool BoxApplies(const BoxRule& rule, const DialogState& state);
// The caption that names the box, on one line.
std::string BoxCaption(const BoxRule& rule, const DialogState& state);
// What the run makes of a number outside the rule's range: the phrase of the
// cause line ("lies outside 1 to 500.", "is not above 0.").
std::string RangePhrase(const BoxRule& rule);
// The number of a box's text as the run uses it, when the rule accepts the
// text: the one conversion of the check and of every reader of the box.
// Nothing for a text the rule refuses, or an optional box left empty.
std::optional<double> BoxNumber(const BoxRule& rule, const std::string& text);
// The check of a declaration, the one check of every box (OK's, and that
// of every other caller): each box that applies in the declared order,
// with the orders between boxes, up to the first refused; `prefix` opens
// the cause line; the linked windows are the caller's (they are windows of
// their own).
BoxCheck CheckBoxes(const BoxDeclaration& declaration, const DialogState& state, const std::string& prefix = "");
// The first box of the declaration refused (CheckBoxes' refusal).
std::optional<BoxRefusal> FirstRefusedBox(const BoxDeclaration& declaration, const DialogState& state,
                                          const std::string& prefix = "");
// The box of the declaration that a refusal shown to the user names: the
// box the check refuses with that very message, else the box that applies
// whose cause line (BoxLine: its caption, then its text in quotes) opens the
// message's second line, as a run's stop names a box its data refuse, else
// the column box whose caption opens that line and whose column is the
// first the line names, as a stop names a column by the box it was read
// through ("x: column 9 holds no values."). Nothing when it names none of
// them. The boxes of a linked window are named behind its `prefix`, which
// then opens the second line ('Behind "Suppl. options": B: ...').
std::optional<std::string> BoxNamedByRefusal(const BoxDeclaration& declaration, const DialogState& state,
                                             const std::string& refusal, const std::string& prefix = "");

} // namespace vq
