#include "parcel/drawing/label_placer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace geocalc {
namespace {

// A closed zigzag across a 100 × 100 mm area, a corner marked every 5 mm.
const std::vector<PagePoint>& zigzag() {
    static const std::vector<PagePoint> corners = [] {
        std::vector<PagePoint> c;
        for (int i = 0; i <= 20; ++i) c.push_back({5.0 * i, i % 2 == 0 ? 10.0 : 90.0});
        c.push_back({100, 100});
        return c;
    }();
    return corners;
}

LabelPlacer zigzagPlacer() {
    LabelPlacer placer({0, 0, 100, 100}, zigzag(), 1.6);
    placer.take({40, 40, 60, 60});
    return placer;
}

// Labels and leaders placed at random, as placing a crowded figure's
// labels does; what each call answers is recorded.
std::vector<double> placeAtRandom(LabelPlacer& placer, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> at(0, 100);
    std::vector<double> answers;
    for (int i = 0; i < 300; ++i) {
        const PagePoint p{at(random), at(random)};
        const Box candidates[] = {Box::around(p, 6, 2), Box::around({p.x + 4, p.y}, 6, 2)};
        const std::optional<Box> box = placer.place(candidates);
        answers.push_back(box ? box->left + box->top : -1);
        const PagePoint end{at(random), at(random)};
        const bool crosses = placer.leaderCrosses(p, end);
        answers.push_back(crosses ? 1 : 0);
        if (!crosses) placer.addLeader(p, end);
    }
    return answers;
}

// Rolled back to a checkpoint, the placer answers every later question as a
// copy made at the checkpoint does: nothing taken or drawn since is left.
TEST(LabelPlacerTest, RolledBackItAnswersAsAtTheCheckpoint) {
    LabelPlacer placer = zigzagPlacer();
    placeAtRandom(placer, 1);
    LabelPlacer atCheckpoint = placer;
    const LabelPlacer::Checkpoint checkpoint = placer.checkpoint();
    placeAtRandom(placer, 2);
    // What the first try placed is in the way of the second ...
    LabelPlacer notRolledBack = placer;
    const std::vector<double> expected = placeAtRandom(atCheckpoint, 3);
    EXPECT_NE(placeAtRandom(notRolledBack, 3), expected);
    // ... until it is rolled back.
    placer.rollBack(checkpoint);
    EXPECT_EQ(placeAtRandom(placer, 3), expected);
}

// A label keeps off the corners' marks and what was taken; off the lines
// where it can, else on them rather than nowhere.
TEST(LabelPlacerTest, ALabelKeepsOffMarksAndTakenSpace) {
    LabelPlacer placer = zigzagPlacer();
    const Box onAMark = Box::around({10, 10}, 4, 2), onTaken = Box::around({50, 50}, 4, 2);
    const Box acrossALine = Box::around({12.5, 50}, 4, 2), free = Box::around({7.5, 80}, 2, 2);
    EXPECT_EQ(placer.place(std::array{onAMark, onTaken, acrossALine}), acrossALine);
    EXPECT_EQ(placer.place(std::array{acrossALine, free}), free);  // the first is taken now
    // Beside a mark, its square (1.6 mm) is all it keeps off.
    const Box besideAMark{10.81, 9, 12, 10}, onItsEdge{10.79, 9, 12, 10};
    EXPECT_EQ(placer.place(std::array{onItsEdge, besideAMark}), besideAMark);
}

}  // namespace
}  // namespace geocalc
