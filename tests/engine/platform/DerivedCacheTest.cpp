/*
 * Checks the SHA-256 hasher against known digests, then a folder-backed cache whose keys are made
 * from a kind and a content. KeyOf turns that pair into a key, Put stores a payload in the file
 * that FileFor names for the key, and Get returns the payload or nothing. The cache tests that
 * touch the disk work in a TempDir of their own, and damage is simulated by rewriting an entry's
 * file behind the cache's back.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "engine/core/Sha256.h"
#include "engine/platform/DerivedCache.h"

using namespace engine;

TEST(Sha256Test, MatchesTheStandardVectorsWholeAndInPieces) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // The 56-byte message leaves no room in its 64-byte block for the 9 bytes of padding and
    // length, so the padding spills into a second block. A million bytes are exactly 15625 blocks,
    // so there the padding gets a block of its own.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256::Hex(Sha256::Of(c.message)), c.digest) << c.message.size() << " bytes";
        // Pieces that straddle the 64-byte blocks and the padding.
        Sha256 pieces;
        // The steps run 1, 4, 13, 40, 24 and so on, so pieces start at 0, 1, 5, 18, 58. The offset
        // must advance by the piece just fed before the step changes, or bytes would be skipped or
        // fed twice. substr shortens the last piece.
        for (std::size_t at = 0, step = 1; at < c.message.size(); at += step, step = step * 3 % 97 + 1)
            pieces.Update(std::string_view(c.message).substr(at, step));
        EXPECT_EQ(Sha256::Hex(pieces.Final()), c.digest) << c.message.size() << " bytes in pieces";
    }
}

TEST(DerivedCacheTest, KeysSeparateKindAndContent) {
    EXPECT_EQ(DerivedCache::KeyOf("atlas", "abc"), DerivedCache::KeyOf("atlas", "abc"));
    EXPECT_NE(DerivedCache::KeyOf("atlas", "abc"), DerivedCache::KeyOf("atlas", "abd"));
    EXPECT_NE(DerivedCache::KeyOf("atlas", "abc"), DerivedCache::KeyOf("sound", "abc"));
    // Both pairs join to "abc", so a key hashed from the bare concatenation would collide: the
    // border between kind and content has to count.
    EXPECT_NE(DerivedCache::KeyOf("ab", "c"), DerivedCache::KeyOf("a", "bc"));
    EXPECT_EQ(DerivedCache::CodeVersion().size(), 64u) << "the build's digest of the caching code";
}

TEST(DerivedCacheTest, StoresAndRecallsAnEntry) {
    TempDir dir;
    DerivedCache cache(dir / "nested/cache");
    const auto key = DerivedCache::KeyOf("test", "content");
    EXPECT_FALSE(cache.Get(key));
    // The length is given because the constructor would otherwise stop at the zero byte: 6 + 1 + 8
    // = 15.
    const std::string payload("pixels\0and more", 15);
    ASSERT_TRUE(cache.Put(key, payload)) << "the folder is made on the first write";
    EXPECT_EQ(cache.Get(key), payload);
    EXPECT_FALSE(cache.Get(DerivedCache::KeyOf("test", "other content")));
    EXPECT_EQ(DerivedCache(dir / "nested/cache").Get(key), payload) << "kept for the next run";
    EXPECT_EQ(TempDir::List(dir / "nested/cache").size(), 1u) << "no temporary file left behind";
}

// Every kind of damage reads as a miss, and the next write replaces the file.
TEST(DerivedCacheTest, IgnoresDamagedOrForeignFilesAndRewritesThem) {
    TempDir dir;
    DerivedCache cache(dir.Path());
    const auto key = DerivedCache::KeyOf("test", "content");
    // The same payload under a second key: when its file is copied over the first one, the key is
    // what tells them apart.
    const auto other = DerivedCache::KeyOf("test", "other");
    const std::string payload(5000, 'x');
    ASSERT_TRUE(cache.Put(key, payload));
    ASSERT_TRUE(cache.Put(other, payload));
    const std::string good = TempDir::ReadFile(cache.FileFor(key));
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // A flipped bit keeps the file's length, so comparing sizes would not notice it.
    flipped[flipped.size() / 2] ^= 1;
    std::string format = good;
    format[8] ^= 1;
    const Damage damages[] = {
        {"empty", ""},
        {"cut inside the header", good.substr(0, 20)},
        {"cut inside the payload", good.substr(0, good.size() - 1)},
        {"longer than its header says", good + "y"},
        {"a payload byte changed", flipped},
        {"another format", format},
        {"another key's entry under this name", TempDir::ReadFile(cache.FileFor(other))},
        {"not a cache file at all", std::string(good.size(), '\xff')},
    };
    for (const Damage& damage : damages) {
        TempDir::WriteFile(cache.FileFor(key), damage.bytes);
        EXPECT_FALSE(cache.Get(key)) << damage.what;
        ASSERT_TRUE(cache.Put(key, payload)) << damage.what;
        EXPECT_EQ(cache.Get(key), payload) << damage.what;
    }
}

TEST(DerivedCacheTest, NoFolderOrAnUnwritableOneIsNoCache) {
    TempDir dir;
    TempDir::WriteFile(dir / "file", "a file where the folder should be");
    const auto key = DerivedCache::KeyOf("test", "content");
    // No path, a path that is a file, and a path below a file, where no folder can be created.
    for (const std::filesystem::path& folder : {std::filesystem::path(), dir / "file", dir / "file/cache"}) {
        DerivedCache cache(folder);
        EXPECT_FALSE(cache.Put(key, "payload")) << folder;
        // Repeated so that a first failure doesn't make a later write report success.
        EXPECT_FALSE(cache.Put(key, "payload")) << folder;
        EXPECT_FALSE(cache.Get(key)) << folder;
    }
    EXPECT_EQ(TempDir::ReadFile(dir / "file"), "a file where the folder should be");
}
