/*
 * Checks the vertex and index data that ShapeMesh returns for seven shapes, without drawing
 * anything. The parameterised tests run once per ShapeCase and compare the bounds, the winding of
 * the triangles and the length of the normals; a separate test pins the plane's normals. The boxes
 * listed at the end are the sizes the shapes must keep, before any scale is applied.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshData.h"

namespace platform {
namespace {

struct ShapeCase {
  MeshShape shape;
  Vec3 min;
  Vec3 max;
};

// GoogleTest finds this by argument-dependent lookup and prints the shape's name for a parameter
// instead of its raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << ToString(shape.shape); }

class MeshDataTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshDataTest, BoundsMatchTheDocumentedSize) {
  const ShapeCase& shape = GetParam();
  const MeshData& mesh = ShapeMesh(shape.shape);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.boundsMin[axis], shape.min[axis], 1e-4f) << ToString(shape.shape) << " axis " << axis;
    EXPECT_NEAR(mesh.boundsMax[axis], shape.max[axis], 1e-4f) << ToString(shape.shape) << " axis " << axis;
  }
}

// Culling keeps the faces whose corners turn one way on screen: every
// triangle must turn so that its cross product points out, along its normals.
TEST_P(MeshDataTest, TrianglesFaceOutwardAndIndicesStayInRange) {
  const MeshData& mesh = ShapeMesh(GetParam().shape);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // These checks must stop the test on failure, because the loop below reads indices three at a
  // time and uses them on the vertices unchecked.
  for (const std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const Vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
    // The sum need not be divided by three, since only the sign of the dot product matters. A
    // triangle without area fails as well, because its cross product is zero.
    const Vec3 normal = a.normal + b.normal + c.normal;
    ASSERT_GT(glm::dot(facing, normal), 0.0f) << ToString(GetParam().shape) << " triangle " << i / 3;
  }
  for (const MeshVertex& vertex : mesh.vertices) EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshDataTest,
                         ::testing::Values(ShapeCase{MeshShape::Box, Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{MeshShape::Sphere, Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{MeshShape::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{MeshShape::Cone, Vec3(-0.5f), Vec3(0.5f)},
                                           ShapeCase{MeshShape::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{MeshShape::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                                           ShapeCase{MeshShape::Torus, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                           // The name becomes part of the test's name, so it must be unique among
                           // the cases and hold only characters GoogleTest accepts there.
                           return std::string(ToString(info.param.shape));
                         });

TEST(MeshData, PlaneFacesUp) {
  for (const MeshVertex& vertex : ShapeMesh(MeshShape::Plane).vertices) EXPECT_EQ(vertex.normal, Vec3(0, 1, 0));
}

}  // namespace
}  // namespace platform
