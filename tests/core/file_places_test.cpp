/*
 * Checks where the program looks for its files and where it writes them, given the environment
 * variables and the places set for the process. Both are state shared by the whole test program,
 * so each test puts back what it changes: Environment restores variables when it goes out of
 * scope, and the tests that call setFilePlaces first keep the result of filePlaces and set it
 * again at the end. Tests that need real files build them in a fresh directory and remove it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "storage/program_directory.h"
#include "tests/test_files.h"

namespace owezap {
namespace {

// Sets the variables for one test and puts the old values back after it.
class Environment {
public:
    // No value means that the variable is unset, which is not the same as setting it to empty
    // text.
    void set(const char* name, std::optional<std::string> value)
    {
        // Only the first change of a name saves the old value. A second set, as with OZDIR below,
        // would otherwise save the test's own value and restore that.
        if (!kept.count(name)) {
            const char* old = std::getenv(name);
            kept[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~Environment()
    {
        for (const auto& [name, value] : kept) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    // An entry without a value stands for a variable that was not set before, so the destructor
    // removes it again.
    std::map<std::string, std::optional<std::string>> kept;
};

using std::filesystem::path;

// Values that are not absolute paths are ignored. If a list has one good folder, only that is
// used: "rel:/s1::" leaves /s1, without the system's defaults. The user's own folder comes first
// in the search.
TEST(FilePlaces, FoldersOfTheXdgRules)
{
    struct Case {
        const char* what;
        std::optional<std::string> dataHome, dataDirs, configHome;
        path userData, settings;
        std::vector<path> dataFolders;
    };
    const Case cases[] = {
        {"nothing set: under HOME, the system's default data folders", std::nullopt, std::nullopt, std::nullopt,
         "/home/ann/.local/share/owezap", "/home/ann/.config/owezap",
         {"/home/ann/.local/share/owezap", "/usr/local/share/owezap", "/usr/share/owezap"}},
        {"all set", "/d", "/s1:/s2/", "/c", "/d/owezap", "/c/owezap", {"/d/owezap", "/s1/owezap", "/s2/owezap"}},
        {"relative and empty values are ignored", "rel", "rel:/s1::", "", "/home/ann/.local/share/owezap",
         "/home/ann/.config/owezap", {"/home/ann/.local/share/owezap", "/s1/owezap"}},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the variables of one case are restored before the next
        // begins.
        Environment environment;
        environment.set("HOME", "/home/ann");
        environment.set("XDG_DATA_HOME", c.dataHome);
        environment.set("XDG_DATA_DIRS", c.dataDirs);
        environment.set("XDG_CONFIG_HOME", c.configHome);
        FilePlaces places = placesFromEnvironment();
        EXPECT_EQ(places.userDataFolder, c.userData) << c.what;
        EXPECT_EQ(places.settingsFolder, c.settings) << c.what;
        EXPECT_EQ(places.dataFolders, c.dataFolders) << c.what;
    }
}

// OZDIR is looked up on each call and goes before the places set: changing the variable alone
// moves plan.dat, with no new call of setFilePlaces. Once it is unset, the user's data folder is
// used.
TEST(FilePlaces, OzdirNamesTheFolderOfWrittenFilesAndLosesOneTrailingSeparator)
{
    Environment environment;
    const FilePlaces realPlaces = filePlaces();
    setFilePlaces(FilePlaces{{}, "/home/ann/.local/share/owezap", "/home/ann/.config/owezap"});
    environment.set("OZDIR", "/tmp/owezap-dir/");
    EXPECT_EQ(programDirectory(), path("/tmp/owezap-dir"));
    EXPECT_EQ(programFile("plan.dat"), path("/tmp/owezap-dir/plan.dat"));
    environment.set("OZDIR", std::nullopt);
    EXPECT_EQ(programFile("plan.dat"), path("/home/ann/.local/share/owezap/plan.dat"));
    setFilePlaces(realPlaces);
}

// Each name lies in a different set of folders, so the result shows which folder wins: u.tut is in
// user and system and comes from user, o.tut is in ozdir and user and comes from ozdir.
TEST(FilePlaces, ReadOnlyDataAreSearchedFromOzdirToTheSystemsFolders)
{
    Environment environment;
    const FilePlaces realPlaces = filePlaces();
    const path root = testing::freshDirectory("places");
    const path ozdir = root / "ozdir", user = root / "user", system = root / "system";
    for (const path& folder : {ozdir, user, system})
        std::filesystem::create_directories(folder);
    setFilePlaces(FilePlaces{{user, system}, user, root / "config"});
    environment.set("OZDIR", ozdir.string());
    testing::writeText(system / "s.tut", "system");
    testing::writeText(user / "u.tut", "user");
    testing::writeText(system / "u.tut", "system");
    testing::writeText(ozdir / "o.tut", "ozdir");
    testing::writeText(user / "o.tut", "user");
    std::filesystem::create_directory(ozdir / "d.tut");

    EXPECT_EQ(findDataFile("s.tut"), system / "s.tut");
    EXPECT_EQ(findDataFile("u.tut"), user / "u.tut");
    EXPECT_EQ(findDataFile("o.tut"), ozdir / "o.tut");
    EXPECT_EQ(findDataFile("d.tut"), std::nullopt) << "a folder is no file";
    EXPECT_EQ(findDataFile("none.tut"), std::nullopt);
    const std::vector<path> folders = dataSearchFolders();
    ASSERT_EQ(folders.size(), 5u);
    EXPECT_EQ(folders[0], ozdir);
    EXPECT_EQ(folders[2].filename(), "owezap");
    EXPECT_EQ(folders[2].parent_path().filename(), "share") << "../share/owezap from the executable";
    setFilePlaces(realPlaces);
    std::filesystem::remove_all(root);
}

// Missing parent folders are made as well, and the last one gets mode 0700, open to its owner
// only. No value returned means success, also when the folder is already there.
TEST(FilePlaces, TheUsersDataFolderIsMadePrivateOnFirstUse)
{
    Environment environment;
    environment.set("OZDIR", std::nullopt);
    const FilePlaces realPlaces = filePlaces();
    const path root = testing::freshDirectory("places");
    setFilePlaces(FilePlaces{{}, root / "share" / "owezap", root / "config"});
    EXPECT_EQ(makeProgramDirectory(), std::nullopt);
    struct stat status {};
    ASSERT_EQ(stat((root / "share" / "owezap").c_str(), &status), 0);
    // The mask leaves the permission bits, as st_mode also holds the kind of file.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(makeProgramDirectory(), std::nullopt) << "a second use finds it";

    // A plain file in the place of a parent folder makes the creation fail for any user, even one
    // whom permissions would not stop.
    testing::writeText(root / "file", "");
    setFilePlaces(FilePlaces{{}, root / "file" / "owezap", root / "config"});
    std::optional<std::string> failure = makeProgramDirectory();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find((root / "file" / "owezap").string()), std::string::npos) << *failure;
    setFilePlaces(realPlaces);
    std::filesystem::remove_all(root);
}

}
}
