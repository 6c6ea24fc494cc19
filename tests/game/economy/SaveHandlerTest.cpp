/*
 * Checks a write buffer that sits in front of PlayerPrefs. Setters fill one of three maps by type,
 * and a read looks in the map of its own type, then in the store, then falls back to the default.
 * Flush writes the maps to the store, empties them and commits, while the delete calls act on
 * buffers and store at once. The maps are static, so they outlive a reopened store and are emptied
 * by scene teardown.
 */
#include "game/economy/SaveHandler.h"

#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;
using game::SaveHandler;

namespace {

class SaveHandlerTest : public economy_test::SceneTest {};
// For tests that reopen the store file to see what was committed; the scene fixture above serves
// those that only read the live store.
class SaveHandlerStoreTest : public economy_test::StoreFileTest {};

TEST_F(SaveHandlerTest, BufferedValuesAreReadBeforeTheStoreHasThem) {
    SaveHandler::SetInt("FTUE_Finished_Intro", 3);
    SaveHandler::SetFloat("f", 2.5f);
    SaveHandler::SetString("s", "shell");

    EXPECT_EQ(SaveHandler::GetInt("FTUE_Finished_Intro"), 3);
    EXPECT_FLOAT_EQ(SaveHandler::GetFloat("f"), 2.5f);
    EXPECT_EQ(SaveHandler::GetString("s"), "shell");
    EXPECT_TRUE(SaveHandler::HasKey("FTUE_Finished_Intro"));
    EXPECT_TRUE(SaveHandler::HasKey("f"));
    EXPECT_TRUE(SaveHandler::HasKey("s"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FTUE_Finished_Intro"));
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
}

TEST_F(SaveHandlerTest, ABufferedValueHidesTheStoredOneUntilReplaced) {
    PlayerPrefs::SetInt("k", 1);
    EXPECT_EQ(SaveHandler::GetInt("k"), 1);
    SaveHandler::SetInt("k", 2);
    SaveHandler::SetInt("k", 4);
    // The second Set replaced the first in the buffer, so 4 is read while the store still holds 1.
    EXPECT_EQ(SaveHandler::GetInt("k"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

TEST_F(SaveHandlerTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(SaveHandler::GetInt("none"), 0);
    EXPECT_EQ(SaveHandler::GetInt("none", 7), 7);
    EXPECT_FLOAT_EQ(SaveHandler::GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(SaveHandler::GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(SaveHandler::HasKey("none"));
}

TEST_F(SaveHandlerTest, TheBuffersAreTypedAndIndependent) {
    // Only an int is buffered, so the text read goes to the store's text for the key.
    SaveHandler::SetInt("k", 3);
    // The buffered 3 is not converted to text; a read of another type passes it by.
    EXPECT_EQ(SaveHandler::GetString("k"), "");
    PlayerPrefs::SetString("k", "stored");
    EXPECT_EQ(SaveHandler::GetString("k"), "stored");
    // No float is buffered and the store holds text under this key, so the default comes back.
    EXPECT_FLOAT_EQ(SaveHandler::GetFloat("k", 9.0f), 9.0f);
    EXPECT_EQ(SaveHandler::GetInt("k"), 3);
}

TEST_F(SaveHandlerTest, DeleteKeyDropsTheBufferedValueSoAFlushWritesNothingForIt) {
    // The same key goes into all three buffers, because DeleteKey has to clear each of them. One
    // left behind would be written by the flush below.
    SaveHandler::SetInt("gone", 3);
    SaveHandler::SetFloat("gone", 1.0f);
    SaveHandler::SetString("gone", "x");
    SaveHandler::SetInt("kept", 5);
    SaveHandler::DeleteKey("gone");

    EXPECT_EQ(SaveHandler::GetInt("gone", 7), 7);
    EXPECT_FALSE(SaveHandler::HasKey("gone"));
    SaveHandler::Flush();
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // Shows that the flush did write, so the missing "gone" key is due to the delete.
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
}

TEST_F(SaveHandlerTest, DeleteKeyAlsoDeletesTheStoredKey) {
    PlayerPrefs::SetInt("FTUE_Finished_All", 1);
    PlayerPrefs::SetInt("other", 2);
    SaveHandler::DeleteKey("FTUE_Finished_All");
    // The stored key disappears at once, without a flush.
    EXPECT_FALSE(PlayerPrefs::HasKey("FTUE_Finished_All"));
    EXPECT_FALSE(SaveHandler::HasKey("FTUE_Finished_All"));
    EXPECT_EQ(PlayerPrefs::GetInt("other"), 2);
}

TEST_F(SaveHandlerTest, DeleteAllEmptiesTheBuffersAndTheStore) {
    PlayerPrefs::SetInt("stored", 1);
    SaveHandler::SetInt("buffered", 2);
    SaveHandler::SetString("text", "t");
    SaveHandler::DeleteAll();

    EXPECT_FALSE(SaveHandler::HasKey("stored"));
    EXPECT_FALSE(SaveHandler::HasKey("buffered"));
    EXPECT_TRUE(SaveHandler::intDict().empty());
    EXPECT_TRUE(SaveHandler::stringDict().empty());
    EXPECT_TRUE(PlayerPrefs::All().empty());
    // A leftover buffered value would reappear in the store here.
    SaveHandler::Flush();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(SaveHandlerTest, FlushWritesIntsThenFloatsThenTextsSoTextWinsOnASharedKey) {
    SaveHandler::SetInt("shared", 1);
    SaveHandler::SetFloat("shared", 2.0f);
    SaveHandler::SetString("shared", "three");
    SaveHandler::Flush();
    // The store keeps one value per key, so each write replaces the one before, type included.
    // With ints written last, the key would hold 1.
    EXPECT_EQ(PlayerPrefs::GetString("shared"), "three");
    EXPECT_EQ(PlayerPrefs::GetInt("shared", -1), -1);
    // The flush emptied the int buffer, so this read reaches the store, finds text there and
    // returns the default.
    EXPECT_EQ(SaveHandler::GetInt("shared", -1), -1);
}

TEST(SaveHandlerReset, ASceneTeardownEmptiesTheBuffers) {
    {
        // The scene ends with the inner block, and its teardown has to clear the static maps
        // before the checks run.
        engine::Scene scene;
        SaveHandler::SetInt("k", 1);
        SaveHandler::SetFloat("k", 1.0f);
        SaveHandler::SetString("k", "v");
    }
    EXPECT_TRUE(SaveHandler::intDict().empty());
    EXPECT_TRUE(SaveHandler::floatDict().empty());
    EXPECT_TRUE(SaveHandler::stringDict().empty());
}

// Flush(false) and Flush(true) behave alike: every flush writes, empties and commits.
class SaveHandlerFlushTest : public economy_test::StoreFileTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(SaveHandlerFlushTest, WritesEachTypeEmptiesTheBuffersAndCommits) {
    SaveHandler::SetInt("FTUE_BOOKMARK_Tank", 1);
    SaveHandler::SetFloat("volume", 0.25f);
    SaveHandler::SetString("note", "fin");
    SaveHandler::Flush(GetParam());

    EXPECT_TRUE(SaveHandler::intDict().empty());
    EXPECT_TRUE(SaveHandler::floatDict().empty());
    EXPECT_TRUE(SaveHandler::stringDict().empty());
    // The flush leaves nothing uncommitted for either flag value, which the reopen below confirms
    // from the file.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("FTUE_BOOKMARK_Tank"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("note"), "fin");
}

// Runs the test twice, with the flag false and then true.
INSTANTIATE_TEST_SUITE_P(Force, SaveHandlerFlushTest, ::testing::Bool());

TEST_F(SaveHandlerStoreTest, SetDoesNotTouchTheStoreUntilFlush) {
    SaveHandler::SetInt("FTUE_Finished_All", 1);
    // Buffering does not even mark the store as changed.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("FTUE_Finished_All"));
    // The buffer outlives a reopen of the store; the next flush still writes it.
    SaveHandler::Flush();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("FTUE_Finished_All"), 1);
}

} // namespace
