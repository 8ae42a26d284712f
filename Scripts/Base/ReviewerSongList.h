#pragma once
// The songs a reviewer installation fetches from "HotfixPackage" before the game
// starts: 14 full songs, then the same 14 previews, in this order. Names keep
// their spaces, brackets and letter case.

#include <array>
#include <string>
#include <string_view>
#include <vector>

class ReviewerSongList {
public:
    struct Song {
        std::string_view name;
        int tempo;
    };

    static constexpr std::array<Song, 14> Songs{{
        {"CanonInD", 73},
        {"Gymnopedies", 66},
        {"Libertango", 125},
        {"KeepGoing", 120},
        {"Canon in D major(Remix)", 150},
        {"Carmen Lamour est un oiseau rebelle(Remix)", 150},
        {"Fate Symphony(Remix)", 150},
        {"For Elise(Metal Version)", 130},
        {"Hungarian Dances(Remix)", 120},
        {"In the Hall of the Mountain King(Remix)", 115},
        {"Jingle Bell Rock", 121},
        {"Moonlight Sonata(remix)", 110},
        {"Serenade No. 13 in G-Dur(Remix)", 130},
        {"The Four Seasons Spring(Remix)", 110},
    }};

    static constexpr std::string_view MusicFolder = "Assets/Res/Audio/HotfixMusic/Music/";
    static constexpr std::string_view PreviewFolder = "Assets/Res/Audio/HotfixMusic/Prvw/";

    // The 28 asset locations: full songs first, then previews.
    static std::vector<std::string> Locations() {
        std::vector<std::string> locations;
        locations.reserve(Songs.size() * 2);
        for (const Song& song : Songs) {
            locations.push_back(std::string(MusicFolder) + std::string(song.name) + "_" + std::to_string(song.tempo) +
                                ".ogg");
        }
        for (const Song& song : Songs) {
            locations.push_back(std::string(PreviewFolder) + std::string(song.name) + "_" +
                                std::to_string(song.tempo) + "_prvw.ogg");
        }
        return locations;
    }
};
