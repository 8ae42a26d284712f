#pragma once
// MySuffix: file-name endings of the game's content. BUF_EXCEL is a prefix (the
// lock file an open spreadsheet leaves beside itself). A full reviewer song is
// named <song>_<tempo>.ogg, its preview <song>_<tempo>_prvw.ogg.

#include <string_view>

class MySuffix {
public:
    MySuffix() = default;

    static constexpr std::string_view PNG = ".png";
    static constexpr std::string_view Jpg = ".jpg";
    static constexpr std::string_view Txt = ".txt";
    static constexpr std::string_view ByteStream = ".bytes";
    static constexpr std::string_view Lua = ".lua";
    static constexpr std::string_view Prefab = ".prefab";
    static constexpr std::string_view Csv = ".csv";
    static constexpr std::string_view Excel = ".xls";
    static constexpr std::string_view ExcelX = ".xlsx";
    static constexpr std::string_view BUF_EXCEL = "~$";
    static constexpr std::string_view MP3 = ".mp3";
    static constexpr std::string_view Ogg = ".ogg";
    static constexpr std::string_view Wav = ".wav";
    static constexpr std::string_view Meta = ".meta";
    static constexpr std::string_view MusicBPM = "_bpm";
    static constexpr std::string_view MusicPreview = "_prvw";
    static constexpr std::string_view MusicPreviewWithMp3 = "_prvw.mp3";
    static constexpr std::string_view Hash = ".hash";
};
