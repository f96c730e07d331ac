#include "run/shape_relay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "run/display_list.h"

namespace cgene {
namespace {

// A shape with its text, as a painter sees it.
struct Painted {
  Shape shape;
  std::string text;
  bool operator==(const Painted& other) const {
    // Bitwise, so that both zeros compare as drawn.
    return shape.kind == other.shape.kind &&
           std::memcmp(&shape.x1, &other.shape.x1, 4 * sizeof(float)) == 0 && text == other.text;
  }
};

// Two drawings of dense markers on few twips, with texts among them, the second starting
// with shapes of the first: enough shapes for several hand-overs, and repeats within and
// across them.
void DrawTwoDrawings(DisplayList& plot) {
  std::minstd_rand random(11);
  std::uniform_int_distribution<int> twips(0, 12);
  const auto near = [&] { return static_cast<float>(twips(random)) * 0.7f; };
  for (int drawing = 0; drawing < 2; ++drawing) {
    if (drawing == 1) {
      // The last shape handed on, then the first of the next drawing.
      plot.Line(0, 0, 0, 0);
      plot.PassOn();
      plot.Clear();
      plot.Line(0, 0, 0, 0);
    }
    for (int point = 0; point < 30000; ++point) {
      plot.Line(near(), near(), near(), near());
      if (point % 3 == 0) plot.Circle(near(), near(), 2.0f);
      if (point % 997 == 0) plot.Print(near(), near(), "t" + std::to_string(point));
      plot.MarkerValues('+', point, point, point);
    }
  }
}

std::vector<Painted> PaintedFrom(std::span<const Shape> shapes,
                                 const std::vector<std::string>& texts) {
  std::vector<Painted> painted;
  for (const Shape& shape : shapes) {
    painted.push_back({shape, shape.kind == Shape::Kind::kText ? texts[shape.text] : ""});
  }
  return painted;
}

TEST(ShapeRelayTest, APainterOnAnotherThreadGetsTheShapesADisplayListKeeps) {
  DisplayList kept;
  DrawTwoDrawings(kept);

  DisplayList passed_on;
  ShapeRelay relay;
  passed_on.PassOnTo(&relay);
  std::thread running([&] {
    DrawTwoDrawings(passed_on);
    passed_on.PassOn();
    relay.Close();
  });
  // What a painter holds: the batches of the newest drawing.
  std::vector<Painted> painted;
  std::size_t generation = 0;
  int batches = 0;
  ShapeBatch batch;
  while (relay.Next(batch)) {
    if (batch.generation != generation) painted.clear();
    generation = batch.generation;
    const auto more = PaintedFrom(batch.shapes, batch.texts);
    painted.insert(painted.end(), more.begin(), more.end());
    ++batches;
  }
  running.join();

  EXPECT_GT(batches, 2);
  EXPECT_EQ(generation, kept.Generation());
  const auto expected = PaintedFrom(kept.Shapes(), kept.Texts());
  ASSERT_EQ(painted.size(), expected.size());
  EXPECT_TRUE(painted == expected);
  EXPECT_TRUE(passed_on.Shapes().empty());
}

}  // namespace
}  // namespace cgene
