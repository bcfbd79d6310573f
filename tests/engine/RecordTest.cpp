/*
 * Reads and writes small records whose one list of fields serves both JSON and XML, and compares
 * the text or the error that comes out. A second group holds the engine's own JSON parser and
 * printer against the JSON library, on odd texts and on the packed game files. The rest covers
 * vectors read from words, dates, and output under a foreign locale.
 */
#include <gmock/gmock.h>

#include <locale>

#include "engine/content/PackedContent.h"
#include "engine/records/Xml.h"
#include "engine/storage/ZipReader.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// SourLemon follows Apple and so is 6. Default shares Apple's value, yet 5 must still be written
// as "Apple".
ENGINE_ENUM(Fruit, None, Apple = 5, SourLemon, Default = Apple);

// `wasRead` is not among the fields, so it never appears in the output and can be set only by the
// hook that runs after reading.
struct Item : AfterReadHook {
  virtual ~Item() = default;
  void Fields(Archive& a) {
    a("id", id);
    a("kind", kind);
  }
  void OnAfterRead() override { wasRead = true; }

  std::int64_t id = 0;
  Fruit kind = Fruit::None;
  bool wasRead = false;
};

// The order of the calls in `Fields` is the order of the keys written. `best` is written by name,
// whereas an item's `kind` is written as its number.
struct Basket {
  void Fields(Archive& a) {
    a("weight", weight);
    a("note", note);
    a("items", items);
    a("counts", counts);
    a("best", best, AsName);
  }

  // Not exact in binary: widened to a double it would print as 0.10000000149, so the tests
  // expecting 0.1 also check that it is printed as a float.
  float weight = 0.1f;
  std::optional<std::string> note;
  std::vector<Item> items;
  OrderedMap<std::string, double> counts;
  Fruit best = Fruit::Apple;
};

TEST(RecordTest, WritesInDeclarationOrderInBothConventions) {
  Basket basket;
  // 2^53 + 1, which a double cannot hold: a detour through one would give a number ending in 992.
  basket.items.emplace_back().id = 9007199254740993;
  // "z" before "a" shows that the map keeps insertion order; the values show that small numbers
  // get no exponent and whole ones keep their ".0".
  basket.counts = {{"z", 0.0000001}, {"a", 3}};
  EXPECT_EQ(ToJson(basket), R"({"weight":0.1,"note":null,"items":[{"id":9007199254740993,"kind":0}],)"
                            R"("counts":{"z":0.0000001,"a":3.0},"best":"Apple"})");
  EXPECT_EQ(ToJson(FromJson<Basket>(ToJson(basket))), ToJson(basket));
  // Leaving out what is absent drops the null note, but the empty list and map stay.
  EXPECT_EQ(ToJson(Basket(), {.formatting = Formatting::Indented, .omitAbsent = true}),
            "{\n  \"weight\": 0.1,\n  \"items\": [],\n  \"counts\": {},\n  \"best\": \"Apple\"\n}");
}

TEST(RecordTest, ReadingIgnoresUnknownKeysAndKeepsDefaults) {
  // "WEIGHT" counts as unknown unless case is ignored, the id is a number in quotes, "sour-lemon"
  // matches SourLemon, and 99 has no name but is kept as it is.
  const char* text =
      R"({"other":[1],"note":"","WEIGHT":2,"items":[{"id":"7","kind":"sour-lemon"},{"kind":99}]})";
  const auto basket = FromJson<Basket>(text);
  EXPECT_EQ(basket.weight, 0.1f);
  EXPECT_EQ(basket.note, "");
  EXPECT_EQ(basket.items[0].id, 7);
  EXPECT_EQ(static_cast<int>(basket.items[0].kind), 6);
  EXPECT_EQ(EnumName(basket.items[1].kind), "99");
  EXPECT_TRUE(basket.items[1].wasRead);
  EXPECT_EQ(FromJson<Basket>(text, {.ignoreCase = true}).weight, 2);
}

TEST(RecordTest, BadJsonGivesAReason) {
  // Reasons carry the path to the value, with list positions counted from 0. The second id is 2^64
  // - 1, too large for the signed field.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"items":[{},{"id":1.5}]})", "items[1].id: expected a whole number"},
      {R"({"items":[{"id":18446744073709551615}]})", "items[0].id"},
      {R"({"items":"many"})", "items: expected a list"},
      {R"({"counts":{"a":{}}})", "counts.a: expected a single value"},
      {R"({"best":"Pear"})", "is none of None, Apple"},
      {R"({"weight":null})", "weight: expected a number"},
      {"[]", "expected an object"},
      {R"({"note":"cut)", "Malformed JSON"},
      {"{\"note\":\"\xff\"}", "Malformed JSON"},
      {std::string(100000, '['), "nested more than"},
  };
  for (const auto& [text, reason] : cases) {
    EXPECT_THAT([&] { FromJson<Basket>(text); }, ThrowsMessage<RecordError>(HasSubstr(reason)));
  }
}

// The parse builds its trees itself: they must be the library's, key order and keys given twice included.
TEST(RecordTest, ParsedTreesAreTheLibrarys) {
  std::string many = "{";
  // The keys k0 to k14 come twice, k0 first with 0 and then with 25, and k3 returns twice more
  // below, also nested in itself.
  for (int i = 0; i < 40; ++i) many += fmt::format(R"("k{}":{},)", i % 25, i);
  many += R"("k3":{"k3":[1,{"k3":2,"k3":3}]},"k30":[],"k3":{}})";
  // Valid and invalid texts are mixed. Among them are the limits of 64-bit integers,
  // 18446744073709551615 and -9223372036854775808, and the numbers one beyond each.
  const std::string texts[] = {
      R"({"a":1,"b":[true,false,null],"a":{"c":"d"},"e":{},"b":[]})",
      R"({"x":[1,2],"y":{"x":1},"x":{"y":[3,{"x":4,"x":5}]}})",
      R"([{"k":"v","v":"k"},[[[]]],-0,0.5,1e400x])",
      R"(  ["\u00e9\ud83d\ude00\n",18446744073709551615,-9223372036854775808,1.5e-7,"中文"]  )",
      "7",
      many,
      "",
      " ",
      "\xef\xbb\xbf[1]",
      "1e999",
      "-9223372036854775809",
      "18446744073709551616",
      "01",
      "[1,]",
      R"({"a":1,})",
      R"({"a" 1})",
      "[\"\xed\xa0\x80\"]",
      "[\"\xc0\xaf\"]",
      R"(["\ud800"])",
      "[1] [2]",
  };
  for (const std::string& text : texts) {
    // The library decides which texts are valid; those it refuses must give a RecordError here.
    // Comparing the dumps also tells 1 from 1.0, which the library's own comparison takes as
    // equal.
    if (!Json::accept(text)) {
      EXPECT_THROW(ParseJson(text), RecordError) << text;
      continue;
    }
    EXPECT_EQ(Json::parse(text).dump(), ParseJson(text).dump()) << text;
  }
}

// Every JSON file that the game reads from its bundles, the catalogues of both languages among them.
TEST(RecordTest, PackedJsonParsesAsTheLibraryParsesIt) {
  int count = 0;
  for (const char* file : {PackedContent::builtInFile, PackedContent::downloadsFile}) {
    const ZipReader bundle = ZipReader::FromFile(PackedContent::Folder() / file);
    for (const std::string& name : bundle.Names()) {
      if (!name.ends_with(".json")) continue;
      const std::string text = bundle.Read(name);
      ASSERT_EQ(Json::parse(text).dump(), ParseJson(text).dump()) << file << " " << name;
      count += name.starts_with("Translation/Translation-");
    }
  }
  // Guards against a loop that passes because it found nothing: both translation files must have
  // been among those compared.
  EXPECT_EQ(count, 2);
}

TEST(RecordTest, TheSameFieldsServeXml) {
  // A field may be an attribute or a child element. The names of a list's elements do not matter,
  // here `a` and `b`, while a map's entries carry `key` and `value`.
  const auto basket = FromXml<Basket>(R"(
    <Basket weight="2.5">
      <note>ripe</note>
      <items><a id="1"/><b id="2" kind="Apple"/></items>
      <counts><entry key="z" value="1"/><entry key="a" value="2"/></counts>
    </Basket>)");
  EXPECT_EQ(ToJson(basket), R"({"weight":2.5,"note":"ripe","items":[{"id":1,"kind":0},{"id":2,"kind":5}],)"
                            R"("counts":{"z":1.0,"a":2.0},"best":"Apple"})");
  EXPECT_EQ(ToJson(FromXml<Basket>(ToXml(basket))), ToJson(basket));
  // A list also works without an element around it: the repeated `items` are themselves its two
  // items.
  EXPECT_EQ(FromXml<Basket>(R"(<B><items id="1"/><items id="2"/></B>)").items.size(), 2u);

  // As many closing tags as opening ones, so that nothing but the depth can be wrong with it.
  std::string deep;
  for (int i = 0; i < 50000; ++i) deep = std::move(deep) + "<a>";
  for (int i = 0; i < 50000; ++i) deep = std::move(deep) + "</a>";
  const std::pair<std::string, const char*> cases[] = {{"<a><b></a>", "line 1: malformed XML"},
                                                       {"<a>\n<b", "line 2: malformed XML"},
                                                       {"", "malformed XML"},
                                                       {"<a>\n\xff</a>", "line 2: not valid UTF-8"},
                                                       {R"(<a x="1" x="2"/>)", "x is given twice"},
                                                       {deep, "nested more than 60 deep"}};
  for (const auto& [text, reason] : cases) {
    EXPECT_THAT([&] { ParseXml(text); }, ThrowsMessage<RecordError>(HasSubstr(reason))) << text.substr(0, 20);
  }
}

TEST(RecordTest, AVectorIsReadFromTheWordsOfAText) {
  const ReadOptions words{.wordsAreItems = true};
  EXPECT_EQ(FromTree<Vec2>(" 3  -4.5 ", words), Vec2(3, -4.5f));
  // A single number fills all components, but two numbers for three leave the last at 0, as the
  // next line shows.
  EXPECT_EQ(FromTree<Vec3>("+5", words), Vec3(5));
  EXPECT_EQ(FromTree<Vec3>("1 2", words), Vec3(1, 2, 0));
  EXPECT_EQ(FromTree<Vec2>("", words), Vec2(0));
  EXPECT_EQ(FromTree<Vec2>(ParseXml(R"(<v x="1" y="2"/>)"), words), Vec2(1, 2));

  const std::pair<const char*, const char*> refused[] = {{"1 2 3", "expected at most 2 numbers"},
                                                         {"1 x", "[1]: expected a number, not \"x\""}};
  for (const auto& [text, reason] : refused) {
    EXPECT_THAT([&] { FromTree<Vec2>(text, words); }, ThrowsMessage<RecordError>(HasSubstr(reason))) << text;
  }
}

TEST(RecordTest, NoResultDependsOnTheLocale) {
  // Through a stream in this locale 1234.5 would come out as "1.234,5".
  struct Continental : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale owns the facet and deletes it, so there is no delete here.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new Continental));
  Basket basket;
  basket.weight = 1234.5f;
  const std::string json = ToJson(basket);
  const std::string xml = ToXml(FromXml<Basket>(R"(<Basket weight="2.25"/>)"));
  const std::string date = ToJson(FromJson<DateTime>(R"("2026-03-02T14:30:00.25+02:00")"));
  // Put back before the checks, so that neither their messages nor later tests run under the
  // foreign locale.
  std::locale::global(before);

  EXPECT_EQ(json, R"({"weight":1234.5,"note":null,"items":[],"counts":{},"best":"Apple"})");
  EXPECT_THAT(xml, HasSubstr("<weight>2.25</weight>"));
  EXPECT_EQ(date, R"("2026-03-02T12:30:00.25Z")");
}

// Texts and whole numbers are printed as the library prints them, escapes and broken UTF-8 included.
TEST(RecordTest, ScalarsPrintAsTheLibraryPrintsThem) {
  const std::string texts[] = {"",
                               "plain words/and:more",
                               "quote \" and back\\slash",
                               "tab\tline\nend\r",
                               "\x01\x1f\x7f",
                               "\xe7\x8c\xab\xe5\x92\x96",
                               "broken \xe7\x8c and \xff",
                               "\b\f"};
  for (const std::string& text : texts) {
    // Each text serves as key and as value, since both need escaping.
    Json tree = {{"key", text}, {text, Json::array({text, -42, std::uint64_t{18446744073709551615u}})}};
    tree["flags"] = {true,           false,         nullptr,
                     Json::object(), Json::array(), std::int64_t{-9223372036854775807 - 1}};
    // With `replace` the library writes U+FFFD for broken UTF-8, where its default would throw; -1
    // asks for compact output.
    EXPECT_EQ(PrintJson(tree), tree.dump(-1, ' ', false, Json::error_handler_t::replace)) << text;
  }
}

// An offset is converted, 14:30 at +02:00 becoming 12:30 UTC, and a time without one is taken as
// UTC. A fraction is written only where there is one.
TEST(RecordTest, DatesAreIso8601) {
  EXPECT_EQ(ToJson(FromJson<DateTime>(R"("2026-03-02T14:30:00.25+02:00")")), R"("2026-03-02T12:30:00.25Z")");
  EXPECT_EQ(ToJson(FromJson<DateTime>(R"("0001-01-01T00:00:00")")), R"("0001-01-01T00:00:00Z")");
}

}  // namespace
}  // namespace engine
