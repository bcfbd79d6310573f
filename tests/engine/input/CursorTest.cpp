/*
 * Sets the cursor from a picture, from an empty sprite pointer and from a named shape, and checks
 * what Cursor reports after each.
 */
#include "engine/input/Cursor.h"

#include <gmock/gmock.h>

#include "engine/render/Picture.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Cursor;

TEST(CursorTest, APictureIsTheCursorAndWhatGivesNoneLeavesTheArrow) {
  engine::Picture picture(4, 4);
  for (auto& pixel : picture.pixels) pixel = {200, 40, 40, 255};
  Cursor::Set(engine::Sprite::FromImage(picture.EncodePng()), 16);
  EXPECT_EQ(Cursor::Current(), Cursor::Shape::Picture);
  Cursor::Set(std::shared_ptr<engine::Sprite>());
  EXPECT_EQ(Cursor::Current(), Cursor::Shape::Arrow);
  Cursor::Set(Cursor::Shape::Move);
  EXPECT_EQ(Cursor::Current(), Cursor::Shape::Move);
  // The cursor is static state, which would outlast this test.
  Cursor::Reset();
}

}  // namespace
