/*
 * Checks the order in which the assets folder is chosen: a folder given by the caller, then one
 * beside the executable, then the installed one under share. Each test builds its own tree in a
 * temporary folder and compares the returned path or expects std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/AssetsFolder.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// An installed tree and a build folder: <root>/bin/timberstone, with assets
// beside it, under share/, or both.
class AssetsFolderTest : public ::testing::Test {
 protected:
  static void MakeAssets(const fs::path& folder) { fs::create_directories(folder / "scenes"); }

  platform::testing::TempFolder root;
  // Declared after root because members initialise in that order and this path is built from it.
  // The tests pass it as a path and do not create the program file.
  fs::path executable = root.Path() / "bin/timberstone";
};

TEST_F(AssetsFolderTest, TheGivenFolderWinsAndMustHoldAssets) {
  MakeAssets(root.Path() / "bin/assets");
  MakeAssets(root.Path() / "mine");
  EXPECT_EQ(ResolveAssetsFolder(root.Path() / "mine", executable), fs::absolute(root.Path() / "mine"));
  EXPECT_THROW((void)ResolveAssetsFolder(root.Path() / "missing", executable), std::invalid_argument);
  fs::create_directories(root.Path() / "empty");
  // The folder exists but has no scenes subfolder, so existence alone is not enough.
  EXPECT_THROW((void)ResolveAssetsFolder(root.Path() / "empty", executable), std::invalid_argument);
}

TEST_F(AssetsFolderTest, BesideTheExecutableComesBeforeTheInstalledPlace) {
  MakeAssets(root.Path() / "share/timberstone/assets");
  EXPECT_EQ(ResolveAssetsFolder(std::nullopt, executable), root.Path() / "share/timberstone/assets");
  // Both places now hold assets, so the changed answer shows which one comes first.
  MakeAssets(root.Path() / "bin/assets");
  EXPECT_EQ(ResolveAssetsFolder(std::nullopt, executable), root.Path() / "bin/assets");
}

TEST_F(AssetsFolderTest, NoAssetsAnywhereIsAnErrorNamingWhereItLooked) {
  try {
    (void)ResolveAssetsFolder(std::nullopt, executable);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& error) {
    // Only the path beside the executable is looked for in the message; the rest of the wording is
    // free to change.
    EXPECT_NE(std::string(error.what()).find((root.Path() / "bin/assets").string()), std::string::npos);
  }
}

}  // namespace
}  // namespace app
