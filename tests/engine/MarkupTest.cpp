/*
 * Compiles snippets of markup into templates, instantiates them and checks the resulting node
 * trees, the references between their components and the errors for faulty input. Two small
 * components supply a number, a list, a map and references to fill. Trees are compared through a
 * one-line text form, so that a single string shows names, values and nesting.
 */
#include "engine/content/Markup.h"

#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using MarkupTest = EngineTest;

struct Dial : Component {
  void Fields(Archive& a) override {
    a("value", value);
    a("steps", steps);
    a("marks", marks);
  }
  int value = 0;
  std::vector<int> steps;
  std::map<std::string, int> marks;
};

struct Dashboard : Component {
  void Fields(Archive& a) override {
    a("speed", speed);
    a("other", other);
    a("dials", dials);
    a("spare", spare);
  }
  Ref<Dial> speed;
  Ref<Node> other;
  std::vector<Ref<Dial>> dials;
  std::shared_ptr<Template> spare;
};

ENGINE_COMPONENT(Dial);
ENGINE_COMPONENT(Dashboard);

// Writes a node as its name, "=value" if it has a Dial, then each child in brackets:
// "body(x=3)(end=5)" is a body with two children.
std::string Outline(const Node& node) {
  std::string text = node.name;
  if (const Ref<Dial> dial = node.Get<Dial>()) text += fmt::format("={}", dial->value);
  for (const auto& child : node.ChildList()) text += "(" + Outline(*child) + ")";
  return text;
}

TEST_F(MarkupTest, TemplatesAreReusedWithParametersSlotsAndOverrides) {
  AddMarkup(R"(
    <Template name="TestFrame" start="1" footer="">
      <Node>
        <Dial name="top" value="{start}"/>
        <Node name="body"><Slot/><Node name="end"/></Node>
        <Node name="{footer}" if="{footer}"/>
      </Node>
    </Template>
    <Macro name="TestPair" n="0"><Dial name="a{n}"/><Dial name="b{n}"/></Macro>
    <TestFrame name="Plain"/>
    <TestFrame name="Filled" start="2" footer="foot">
      <Each n="x y" v="3 4"><Dial name="{n}" value="{v}"/></Each>
      <Set target="body/end" component="Dial" value="5"><TestPair n="1"/></Set>
    </TestFrame>
    <Each><With stage="1"/><With stage="2" extra="9"/>
      <Dial name="Stage{stage}" value="{extra}"><steps>1 {stage}</steps></Dial>
    </Each>)");
  // The empty default of `footer` fails the `if`, so that node is left out, and an unfilled Slot
  // leaves nothing behind.
  EXPECT_EQ(Outline(*Instantiate("Plain")), "Plain(top=1)(body(end))");
  // The children of the use take the Slot's place, before "end". `Each` walks its lists in step (x
  // with 3, y with 4), and `Set` gives the existing "end" a Dial and the macro's two nodes, which
  // come without a node around them.
  EXPECT_EQ(Outline(*Instantiate("Filled")), "Filled(top=2)(body(x=3)(y=4)(end=5(a1=0)(b1=0)))(foot)");
  // The first `With` has no `extra`, so the value stays at the field's default of 0.
  EXPECT_EQ(Outline(*Instantiate("Stage1")), "Stage1=0");
  EXPECT_THAT(Instantiate<Dial>("Stage2")->steps, ElementsAre(1, 2));
}

TEST_F(MarkupTest, ReferencesAreBoundByNameAndFollowACopy) {
  AddMarkup(R"(
    <Node name="Car">
      <Node name="Outside"/>
      <Node component="Dashboard" other="Outside" dials="Row/*" spare="Car">
        <Node name="Row"><Dial name="fuel"/><Dial name="speed" value="88"/></Node>
      </Node>
    </Node>)");
  const Ref<Node> car = Instantiate("Car");
  const Ref<Dashboard> board = car->Find("Dashboard")->Get<Dashboard>();
  // The markup never mentions `speed`: the field is bound to the Dial of the same name below the
  // Dashboard.
  EXPECT_EQ(board->speed->value, 88);
  EXPECT_EQ(board->other, car->Find("Outside"));
  EXPECT_THAT(board->dials, ElementsAre(testing::_, board->speed));

  // Changed on the live object, so that the copy's 99 shows that it was made from this and not
  // from the template's 88. References into the copied subtree move to the copy; those to the node
  // outside it and to the template stay shared.
  board->speed->value = 99;
  const Ref<Dashboard> copy = Instantiate<Dashboard>(board->node, car);
  EXPECT_EQ(copy->speed->value, 99);
  EXPECT_TRUE(copy->speed->node->IsWithin(*copy->node));
  EXPECT_EQ(copy->dials[1], copy->speed);
  EXPECT_EQ(copy->other, board->other);
  EXPECT_EQ(copy->spare, board->spare);
}

TEST_F(MarkupTest, MistakesAreReportedWithFileAndLine) {
  AddMarkup(
      R"(<StateMachine name="Lost"><State name="A"><Track target="x" field="scale" keys="0: 1"/></State></StateMachine>)");
  const std::pair<const char*, const char*> cases[] = {
      {"<Dail/>", "neither a template nor a component"},
      {R"(<Dial valeu="1"/>)", "valeu: no such field"},
      {R"(<Dial value="high"/>)", "expected a whole number"},
      {R"(<Dial><marks low="1"/></Dial>)", "marks: a map takes no attributes"},
      {R"(<Dashboard other="Nobody"/>)", "no node \"Nobody\""},
      {R"(<Dashboard spare="Nothing"/>)", "there is no Template \"Nothing\""},
      {R"(<Set target="Nobody"/>)", "no node \"Nobody\""},
      {R"(<Animator machine="Lost"/>)", "the animator finds no"},
      {"<Dial></Node>", "malformed XML"},
  };
  for (const auto& [line, reason] : cases) {
    // The faulty text stands on the second line, hence the "a.xml:2: " expected below. Either
    // compiling or checking may be the step that throws.
    const MarkupFile file{"a.xml", fmt::format("<Node name=\"Broken\">\n{}\n</Node>", line)};
    EXPECT_THAT([&] { CheckAsset(CompileMarkup({file}).at(0)); },
                testing::ThrowsMessage<RecordError>(
                    testing::AllOf(testing::StartsWith("a.xml:2: "), HasSubstr(reason))));
  }
  // A template that contains itself could never be fully expanded, so compiling must refuse it.
  EXPECT_THROW(CompileMarkup({{"a.xml", R"(<Node name="Loop"><Loop/></Node>)"}}), RecordError);
}

}  // namespace
}  // namespace engine
