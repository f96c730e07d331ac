#include "run/display_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace cgene {
namespace {

TEST(DisplayListTest, KeepsAShapeOnceWhenItRepeatsWithinATwip) {
  DisplayList plot;
  plot.Line(10.0f, 20.0f, 90.0f, 20.0f);
  plot.Line(10.2f, 20.3f, 90.2f, 20.3f);  // the same pixels
  plot.Circle(10.0f, 20.0f, 20.0f);       // another kind at the same place
  plot.Line(11.0f, 20.0f, 91.0f, 20.0f);  // a twip further
  plot.Print(10.0f, 20.0f, "A");
  plot.Print(10.0f, 20.0f, "A");  // texts are always kept
  EXPECT_EQ(plot.Shapes().size(), 5u);
  EXPECT_EQ(plot.Shapes()[0].x1, 10.0f);
  EXPECT_EQ(plot.Texts().size(), 2u);
}

TEST(DisplayListTest, ADenseCurveGrowsWithItsLengthNotItsPoints) {
  DisplayList plot;
  // A million markers along 1000 twips: about one kept per twip.
  for (int i = 0; i < 1000000; ++i) {
    const float x = static_cast<float>(i) / 1000.0f;
    plot.Line(x - 40, 100, x + 40, 100);
    plot.Line(x, 60, x, 140);
  }
  EXPECT_LE(plot.Shapes().size(), 2u * 1001u);
  plot.Clear();
  plot.Line(0, 100, 0, 100);
  EXPECT_EQ(plot.Shapes().size(), 1u);
}

TEST(DisplayListTest, AClearedDrawingHidesNothingOfTheNext) {
  DisplayList plot;
  for (int i = 0; i < 5; ++i) plot.Line(static_cast<float>(i), 0, 0, 0);
  plot.Clear();
  plot.Line(7, 0, 0, 0);
  plot.Line(0, 0, 0, 0);  // the first shape of the cleared drawing, new in this one
  plot.Line(7, 0, 0, 0);  // a repeat of this drawing's first shape
  ASSERT_EQ(plot.Shapes().size(), 2u);
  EXPECT_EQ(plot.Shapes()[0].x1, 7.0f);
  EXPECT_EQ(plot.Shapes()[1].x1, 0.0f);
}

// The list keeps a shape unless its kind and its coordinates rounded to whole twips (ties to
// even) equal those of one of the last 32 shapes kept since the list was cleared.
std::vector<Shape> KeptByLookingBack(const std::vector<Shape>& drawn) {
  using Cell = std::array<float, 5>;
  const auto cell = [](const Shape& s) {
    return Cell{static_cast<float>(s.kind), std::nearbyint(s.x1), std::nearbyint(s.y1),
                std::nearbyint(s.x2), std::nearbyint(s.y2)};
  };
  std::deque<Cell> recent;
  std::vector<Shape> kept;
  for (const Shape& shape : drawn) {
    if (std::find(recent.begin(), recent.end(), cell(shape)) != recent.end()) continue;
    recent.push_back(cell(shape));
    if (recent.size() > 32) recent.pop_front();
    kept.push_back(shape);
  }
  return kept;
}

TEST(DisplayListTest, KeepsWhatALookBackOverTheLast32KeptShapesKeeps) {
  // Few coordinates, so that repeats fall both inside and just outside the look-back; ties,
  // both zeros, a value past the whole floats, an infinity and a value that is not a number.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> coordinates = {-0.4f, 0.4f, 1.5f, 2.5f, 3.49f,
                                          4.5f,  0.5f, 3e9f, inf,  nan};
  std::minstd_rand random(7);
  std::uniform_int_distribution<std::size_t> pick(0, coordinates.size() - 1);
  std::vector<Shape> drawn;
  for (int i = 0; i < 200000; ++i) {
    // Mostly a small neighbourhood, as a dense curve draws, sometimes anywhere.
    const auto near = [&] { return coordinates[pick(random) % 6]; };
    const auto any = [&] { return coordinates[pick(random)]; };
    const bool wide = i % 7 == 0;
    const float x = wide ? any() : near();
    const float y = wide ? any() : near();
    if (i % 3 == 0) {
      drawn.push_back({Shape::Kind::kCircle, x, y, near(), 0.0f});
    } else {
      drawn.push_back({Shape::Kind::kLine, x, y, near(), near()});
    }
  }

  DisplayList plot;
  for (const Shape& s : drawn) {
    if (s.kind == Shape::Kind::kLine) {
      plot.Line(s.x1, s.y1, s.x2, s.y2);
    } else {
      plot.Circle(s.x1, s.y1, s.x2);
    }
  }
  const std::vector<Shape> expected = KeptByLookingBack(drawn);
  ASSERT_EQ(plot.Shapes().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Shape& a = plot.Shapes()[i];
    const Shape& b = expected[i];
    // Bitwise, so that both zeros and the not-a-number coordinates compare as drawn.
    ASSERT_TRUE(a.kind == b.kind && std::memcmp(&a.x1, &b.x1, 4 * sizeof(float)) == 0)
        << "kept shape " << i;
  }
}

// A "+" of four twips at (x, y), with its point's numbers, as PlotPoint draws it.
void Plus(DisplayList& plot, float x, float y) {
  plot.Line(x - 2, y, x + 2, y);
  plot.Line(x, y - 2, x, y + 2);
  plot.MarkerValues('+', x, x, y);
}

// A marker is its own kept shapes: not a text printed before it, and not at all when every one
// of its shapes repeats a recent one.
TEST(DisplayListTest, AMarkerKeepsOnlyItsOwnShapes) {
  DisplayList plot;
  Plus(plot, 100, 100);
  plot.Print(0, 0, "S=.1");
  Plus(plot, 100, 100);  // all repeats
  Plus(plot, 200, 100);
  ASSERT_EQ(plot.Markers().size(), 2u);
  EXPECT_EQ(plot.Markers()[0].first_shape, 0u);
  EXPECT_EQ(plot.Markers()[1].first_shape, 3u);
  EXPECT_EQ(plot.Markers()[1].a, 200.0);
  EXPECT_EQ(plot.Shapes()[3].kind, Shape::Kind::kLine);
}

// What a sink of the running thread is handed: batches of at least its count but for the
// last, each ending with a marker's whole, their texts their own.
class RecordingSink final : public ShapeSink {
 public:
  explicit RecordingSink(bool leaves_out_repeats) : leaves_out_repeats_(leaves_out_repeats) {}
  void Take(const ShapeBatch& batch) override {
    sizes.push_back(batch.shapes.size());
    for (const Shape& shape : batch.shapes) {
      taken.push_back(shape);
      texts.push_back(shape.kind == Shape::Kind::kText ? batch.texts.at(shape.text) : "");
    }
  }
  bool LeavesOutRepeats() const override { return leaves_out_repeats_; }
  std::size_t ShapesTakenTogether() const override { return 5; }

  std::vector<std::size_t> sizes;
  std::vector<Shape> taken;
  std::vector<std::string> texts;

 private:
  bool leaves_out_repeats_;
};

TEST(DisplayListTest, ShapesPassedOnAreThoseAKeptDrawingKeepsAndAreNotKept) {
  const auto draw = [](DisplayList& plot) {
    for (int i = 0; i < 7; ++i) {
      Plus(plot, static_cast<float>(10 * (i % 4)), 50);  // repeats from the fifth on
      if (i == 2) plot.Print(5, 5, "t" + std::to_string(i));
    }
  };
  DisplayList kept;
  Plus(kept, 500, 500);
  draw(kept);

  DisplayList passed_on;
  Plus(passed_on, 500, 500);
  RecordingSink sink(false);
  passed_on.PassOnTo(&sink);
  draw(passed_on);
  passed_on.PassOn();
  // What was kept before stays so, and nothing more is kept.
  EXPECT_EQ(passed_on.Shapes().size(), 2u);
  EXPECT_EQ(passed_on.Markers().size(), 1u);

  ASSERT_EQ(sink.taken.size() + 2, kept.Shapes().size());
  for (std::size_t i = 0; i < sink.taken.size(); ++i) {
    const Shape& expected = kept.Shapes()[i + 2];
    EXPECT_TRUE(sink.taken[i].kind == expected.kind && sink.taken[i].x1 == expected.x1 &&
                sink.taken[i].y1 == expected.y1)
        << "shape " << i;
    const bool text = expected.kind == Shape::Kind::kText;
    EXPECT_EQ(sink.texts[i], text ? kept.Texts()[expected.text] : "") << "shape " << i;
  }
  // Two lines a marker: the first batch of at least 5 ends with the third marker; the text
  // after it and the one new marker after that make the last.
  EXPECT_EQ(sink.sizes, (std::vector<std::size_t>{6, 3}));

  // Kept again: the markers number from the shapes kept before the sink.
  passed_on.PassOnTo(nullptr);
  Plus(passed_on, 700, 700);
  ASSERT_EQ(passed_on.Markers().size(), 2u);
  EXPECT_EQ(passed_on.Markers()[1].first_shape, 2u);
}

// A sink that left out the repeats itself took the look-back with it: after it, a shape drawn
// before it is no repeat.
TEST(DisplayListTest, TheLookBackStartsAfreshAfterASinkThatLeftOutRepeats) {
  DisplayList plot;
  Plus(plot, 100, 100);
  RecordingSink relay(true);
  plot.PassOnTo(&relay);
  Plus(plot, 300, 300);
  Plus(plot, 300, 300);  // handed on all the same: the sink leaves it out
  RecordingSink painter(false);
  plot.PassOnTo(&painter);
  Plus(plot, 100, 100);
  Plus(plot, 100, 100);  // left out here
  plot.PassOn();
  EXPECT_EQ(relay.taken.size(), 4u);
  EXPECT_EQ(painter.taken.size(), 2u);
}

}  // namespace
}  // namespace cgene
