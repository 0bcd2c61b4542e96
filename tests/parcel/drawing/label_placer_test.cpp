#include "parcel/drawing/label_placer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace geocalc {
namespace {

// A zigzag of lines across a 100 × 100 mm area and a few marks on it.
LabelPlacer zigzagPlacer() {
    std::vector<std::pair<PagePoint, PagePoint>> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back(
            {{5.0 * i, i % 2 == 0 ? 10.0 : 90.0}, {5.0 * (i + 1), i % 2 == 0 ? 90.0 : 10.0}});
    LabelPlacer placer({0, 0, 100, 100}, std::move(lines));
    for (int i = 0; i < 20; ++i) placer.take(Box::around({5.0 * i, 50}, 1.6, 1.6));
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

}  // namespace
}  // namespace geocalc
