#pragma once
// The size of the data a run reads: the largest magnitude among the values
// the column readers took since the run began (its dialog's OK). Results
// figures are judged against it: a figure far below the data is rounding
// noise, one of the data's own size is a figure however small the unit
// (FixedText).
namespace vq {

// Forgets the values read so far (a run begins).
void ResetReadDataScale();
// Notes a value a reader took.
void NoteReadValue(double value);
// The largest |value| noted since the last reset; 0 when none.
double ReadDataScale();

} // namespace vq
