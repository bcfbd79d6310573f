/*
 * Prints how sample JSON texts are read and written back, for a person to compare. Test feeds
 * texts to Sample, which reads each one untyped and then as every type it is given, and values to
 * Patch, which serializes them inside a replace request. Both print through Show and debug, which
 * also keeps the latest lines in deb.
 */
#include "data/testing/JsonTest.h"

#include "backend/api/model/EnvelopeRecords.h"
#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/adaptors/Json.h"
#include "data/store/JsonSupport.h"
#include "engine/scene/Node.h"

namespace quimbrell {
namespace {

using Untyped = NimbCore::Adaptors::Json;
template <class Value>
using MapOf = engine::OrderedMap<std::string, Value>;

// JSON texts inside JSON, as the sections have them.
std::string NestedSample() {
  // The values are texts, not objects, so ToJson escapes the quotes inside them, and a reader has
  // to parse each value once more.
  MapOf<std::string> achievements;
  for (int id = 1; id <= 32; ++id) {
    achievements[std::to_string(id)] = fmt::format(
        R"({{"id":{0},"atyp":1,"astt":2,"tsk":[{{"tskId":{0},"tstt":1,"isc":0,"tskc":[]}}]}})", id);
  }
  return engine::ToJson(achievements);
}

}  // namespace

ENGINE_COMPONENT(JsonTest);

void MockObject::Fields(engine::Archive& a) {
  a("mockInt", mockInt);
  a("mockString", mockString);
}

std::string MockObject::ToString() const {
  return fmt::format("class MockObject {{\n  mockInt: {}\n  mockString: {}\n}}\n", mockInt, mockString);
}

// The fold prints one line per type, in the order given. With no types, as for the plain text,
// only the text and the untyped reading are printed.
template <class... Types>
void JsonTest::Sample(std::string_view name, std::string_view text) {
  Show(name, "text", text);
  Show(name, "untyped", Untyped::toJson(Untyped::toObject(text)));
  (Show(name, engine::TypeName<Types>(), engine::ToJson(JsonSupport::LoadFromString<Types>(text))), ...);
}

void JsonTest::Patch(std::string_view name, const std::string& path, const engine::Json& value) {
  Show(name, "patch",
       JsonSupport::Serialize(Core::Model::PatchRequest{.path = path, .op = "replace", .value = value}));
}

void JsonTest::Test() {
  using engine::Json;
  using Ints = std::vector<int>;
  using Texts = std::vector<std::string>;
  constexpr std::string_view first = R"({"mockInt":1,"mockString":"st1"})";
  constexpr std::string_view second = R"({"mockInt":2,"mockString":"st2"})";

  Sample("plain text", "asd");
  Sample("nothing", "");
  Sample<MockObject>("object", first);
  Sample<Ints, Texts>("empty list", "[]");
  Sample<Ints>("numbers", "[1,2,3]");
  Sample<Texts>("texts", R"(["1","2","3"])");
  Sample<std::vector<MockObject>>("objects", fmt::format("[{},{}]", first, second));
  Sample("unknown object", R"({"customInt":1,"customkString":"st1"})");
  Sample<MapOf<std::string>>("map of texts", R"({"dicItem1":"item1","dicItem2":"item2"})");
  Sample<MapOf<int>>("map of numbers", R"({"dicItem1":1,"dicItem2":2})");
  Sample<MapOf<MockObject>>("map of objects",
                            fmt::format(R"({{"dicItem1":{},"dicItem2":{}}})", first, second));
  Sample<MapOf<std::string>, MapOf<int>, MapOf<MockObject>, MockObject>("empty object", "{}");

  Patch("number", "/cr", 12);
  // Here the whole sample goes in as one string, so its inner texts are escaped twice. The long
  // map below is parsed first: its outer level goes in as an object, and only the 32 values remain
  // texts.
  Patch("long text", "/cr", NestedSample());
  Patch("empty list", "/cr", Json::array());
  Patch("list", "/cr", Json::array({"asd"}));
  Patch("object", "/cr", {{"asd", "klm"}});
  Patch("long map", "/jo", JsonSupport::LoadFromString<Json>(NestedSample()));
}

void JsonTest::Show(std::string_view name, std::string_view reading, std::string_view result) {
  debug("JsonTest", fmt::format("{}, {}: {}", name, reading, result));
}

void JsonTest::debug(std::string_view name, const std::string& text) {
  deb.push_back(text);
  // An eleventh line pushes out the oldest.
  if (deb.size() > 10) deb.pop_front();
  NimbCore::Adaptors::Debugger::warn(name, text);
}

}  // namespace quimbrell
