#pragma once
// The choices of the detection-limit dialog, as its check read them.

namespace vq {

// Procedure A: the detection limit and the limit of quantitation as
// multiples of the SD of a low sample each.
struct DetectionLimitSDOptions {
    int dlColumn = 0;
    float dlMultiple = 3;
    int loqColumn = 0;
    float loqMultiple = 5;
    float outlierLimit = 4; // both samples
};

// Procedure B: limit of blank and limit of detection with both errors given.
struct LimitOfDetectionOptions {
    int blankColumn = 0;
    float alpha = 5; // type I error in percent
    int sampleStart = 0;
    int sampleFinish = 0;
    float outlierLimit = 4;
    bool betaOnePercent = false; // else 5 %
    bool betaFivePercent = true;
};

} // namespace vq
