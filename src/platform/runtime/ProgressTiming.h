#pragma once
// When the dialog of a long piece of work shows and how long it stays: the
// one rule for every progress dialog (ProgressScope asks it).
//
// A dialog that flashes up and away cannot be read, and one that comes when
// the work is nearly done tells nothing. So the dialog shows only where the
// rest of the work is expected to take at least kReadMs: from kFirstLookMs
// on, the rest is judged from the rate of the work so far (the share done
// in the time taken); work that has told no share shows from kShowAfterMs;
// and work that has run kShowAnywayMs shows whatever it expects, as its
// expectation was wrong. Once shown, the dialog stays at least kReadMs,
// unless the work was cancelled (or nobody reads it: ProgressView::Read).
namespace vq {

class ProgressTiming {
public:
    static constexpr long long kReadMs = 1000;       // time to read the dialog
    static constexpr long long kFirstLookMs = 150;   // no judgement of the rate before
    static constexpr long long kShowAfterMs = 500;   // work that tells no share
    static constexpr long long kShowAnywayMs = 2000; // the rest was judged wrongly

    // After `elapsedMs` of work with `fraction` (0 to 1) done; a fraction
    // below 0: the work has told none. True once the dialog is to show.
    static bool ShowNow(long long elapsedMs, double fraction);

    // The dialog shown `shownMs` ago may close as the work ends.
    static bool MayClose(long long shownMs, bool cancelled) { return cancelled || shownMs >= kReadMs; }
};

} // namespace vq
