#include "engine/scene/Node.h"
#include "engine/world/NavMesh.h"
#include "engine/world/NavMeshAgent.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Ground of rectangles in x and z, two triangles each.
struct Ground {
  Ground& Rect(float x0, float z0, float x1, float z1) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return *this;
  }
  std::shared_ptr<NavMesh> Bake(NavMesh::BuildSettings settings = {}) const {
    return std::make_shared<NavMesh>(NavMesh::Bake(vertices, triangles, settings));
  }

  std::vector<Vec3> vertices;
  std::vector<int> triangles;
};

float PathLength(const NavMeshPath& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    length += glm::distance(path.corners[i - 1], path.corners[i]);
  return length;
}

// A room of 10 by 10 with a wall across its middle that leaves a gap at the far end, and an island apart.
class NavMeshTest : public EngineTest {
 protected:
  NavMeshTest() {
    NavMesh::BuildSettings settings;
    settings.blocks = {{{-0.25f, -5}, {0.25f, -5}, {0.25f, 3}, {-0.25f, 3}}};
    room = Ground().Rect(-5, -5, 5, 5).Rect(8, -1, 10, 1).Bake(settings);
    NavMesh::Add(room);
  }
  ~NavMeshTest() override { NavMesh::Remove(room); }

  Ref<NavMeshAgent> MakeAgent(Vec3 at) {
    const Ref<Node> walker = Node::Create("Walker");
    walker->SetPosition(at);
    const Ref<NavMeshAgent> agent = walker->Add<NavMeshAgent>();
    agent->speed = 2;
    return agent;
  }

  // Steps until the agent is within its stopping distance; false after the time.
  bool WalkToEnd(const Ref<NavMeshAgent>& agent, double seconds = 20) {
    agent->isStopped = false;
    return RunUntil([&] { return agent->RemainingDistance() <= agent->stoppingDistance; }, seconds);
  }

  std::shared_ptr<NavMesh> room;
};

TEST_F(NavMeshTest, APathGoesRoundTheWallAndAnIslandIsOnlyPartlyReached) {
  const NavMeshPath around = NavMesh::CalculatePath({-3, 0, -3}, {3, 0, -3});
  EXPECT_EQ(around.status, NavMeshPathStatus::PathComplete);
  EXPECT_GT(PathLength(around), 12);  // up past the wall's end at z 3 and down again, not the straight 6
  EXPECT_NEAR(around.corners.back().x, 3, 0.05f);

  const NavMeshPath toIsland = NavMesh::CalculatePath({-3, 0, 0}, {9, 0, 0});
  EXPECT_EQ(toIsland.status, NavMeshPathStatus::PathPartial);
  EXPECT_LT(toIsland.corners.back().x, 5);

  EXPECT_EQ(NavMesh::CalculatePath({30, 0, 30}, {0, 0, 0}).status, NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(NavMesh::SamplePosition({30, 0, 30}));
}

TEST_F(NavMeshTest, TheAgentArrivesWithoutOvershootAndKeepsItsPath) {
  const Ref<NavMeshAgent> agent = MakeAgent({-3, 0, -3});
  agent->stoppingDistance = 0.1f;
  agent->SetDestination({-3, 0, 2});
  // Never a stale 0 before the first step.
  EXPECT_NEAR(agent->RemainingDistance(), 5, 0.1f);
  EXPECT_EQ(agent->DesiredVelocity(), Vec3(0));  // stopped
  agent->isStopped = false;
  EXPECT_NEAR(glm::length(agent->DesiredVelocity()), 2, 1e-3f);
  ASSERT_TRUE(WalkToEnd(agent));
  const Vec3 arrived = agent->node->Position();
  EXPECT_NEAR(glm::distance(arrived, Vec3(-3, 0, 2)), 0.1f, 0.03f);  // the mesh holds points to its cells
  EXPECT_TRUE(agent->HasPath());
  EXPECT_FALSE(agent->PathPending());
  EXPECT_EQ(agent->DesiredVelocity(), Vec3(0));
  Step(10);
  EXPECT_EQ(agent->node->Position(), arrived);

  // A new destination is measured at once, from where it stands.
  agent->SetDestination({3, 0, 2});
  EXPECT_GT(agent->RemainingDistance(), 6);
}

TEST_F(NavMeshTest, AnUnreachableTargetStillEndsTheWalk) {
  const Ref<NavMeshAgent> agent = MakeAgent({-3, 0, 0});
  agent->SetDestination({9, 0, 0});
  EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
  ASSERT_TRUE(WalkToEnd(agent));
  EXPECT_LT(agent->node->Position().x, 5);
}

TEST_F(NavMeshTest, EnablingOnASeatStepsOntoTheGround) {
  const Ref<NavMeshAgent> agent = MakeAgent({0, 0.45f, 1});  // on the wall's line, raised as a seat is
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_GT(std::abs(agent->node->Position().x), 0.4f);
  EXPECT_NEAR(agent->node->Position().y, 0, 0.1f);

  agent->SetEnabled(false);
  EXPECT_FALSE(agent->HasPath());
  agent->node->SetPosition({6, 0, 0});  // just off the room
  agent->SetEnabled(true);
  EXPECT_NEAR(agent->node->Position().x, 4.8f, 0.1f);
}

TEST_F(NavMeshTest, AWalkGoesOnOverGroundsBakedApartThatTouch) {
  // Two rooms beside the first, each baked on its own, as the café's areas are.
  const auto hall = Ground().Rect(5, -5, 15, 5).Bake();
  const auto yard = Ground().Rect(15, -5, 25, 5).Bake();
  NavMesh::Add(hall);
  NavMesh::Add(yard);
  const NavMeshPath path = NavMesh::CalculatePath({-3, 0, -3}, {20, 0, 1});
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(glm::distance(path.corners.back(), Vec3(20, 0, 1)), 0.1f);
  const Ref<NavMeshAgent> agent = MakeAgent({-3, 0, -3});
  agent->SetDestination({20, 0, 1});
  agent->speed = 6;
  ASSERT_TRUE(WalkToEnd(agent));
  EXPECT_LT(glm::distance(agent->node->Position(), Vec3(20, 0, 1)), 0.1f);
  NavMesh::Remove(hall);
  NavMesh::Remove(yard);
}

TEST_F(NavMeshTest, APathCrossesAWideFloorRoundItsTables) {
  // A café-sized floor with a grid of tables to walk round; its speed is measured by Nav/WideFloor.
  NavMesh::BuildSettings settings;
  for (int x = -16; x <= 16; x += 4) {
    for (int z = -16; z <= 16; z += 4) {
      settings.blocks.push_back(
          {{x - 0.6f, z - 0.6f}, {x + 0.6f, z - 0.6f}, {x + 0.6f, z + 0.6f}, {x - 0.6f, z + 0.6f}});
    }
  }
  const auto floor = Ground().Rect(-20, -20, 20, 20).Bake(settings);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(floor->FindPath({-19, 0, -19 + i}, {19, 0, 19 - i}).status, NavMeshPathStatus::PathComplete);
  }
}

}  // namespace
