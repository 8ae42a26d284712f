#pragma once
// ConstStr: fixed texts shared with the downloaded game code; the configuration
// reader's tokens (LuaNotes, JudgeEquals, Enter, Space, BracketsL, BracketsR,
// Hexadecimal, StrProcessingFlag, True, False, Point, Comma) come from here.

#include <string_view>

class ConstStr {
public:
    ConstStr() = default;

    static constexpr std::string_view BlurBufImgPath = "Res/RT/blurTex";
    static constexpr std::string_view BlurBufImg = "blurTex";
    static constexpr std::string_view NullStr = "null";
    static constexpr std::string_view Enter = "\r\n";
    static constexpr std::string_view PropertyFlag = "\":";
    static constexpr std::string_view DirFlag = "\\";
    static constexpr std::string_view Space = " ";
    static constexpr std::string_view Space2 = "  ";
    static constexpr std::string_view Colon = ":";
    static constexpr std::string_view Point = ".";
    static constexpr std::string_view Comma = ",";
    static constexpr std::string_view DefaultBtnEff = "Click";
    static constexpr std::string_view True = "true";
    static constexpr std::string_view False = "false";
    static constexpr std::string_view StrProcessingFlag = "\"";
    static constexpr std::string_view StrEndComma = "\",";
    static constexpr std::string_view StrEndArrayFlagR = "\"]";
    static constexpr std::string_view StrEndEnter = "\"\r\n";
    static constexpr std::string_view Hexadecimal = "0x";
    static constexpr std::string_view BracketsL = "{";
    static constexpr std::string_view BracketsR = "}";
    static constexpr std::string_view BracketsRComma = "},";
    static constexpr std::string_view ArrayFlagL = "[";
    static constexpr std::string_view ArrayFlagR = "]";
    static constexpr std::string_view ArrayFlagRComma = "],";
    static constexpr std::string_view LuaNotes = "--";
    static constexpr std::string_view JudgeEquals = "=";
    static constexpr std::string_view Model = "Model";
    static constexpr std::string_view Models = "Models";
    static constexpr std::string_view PLAYER_ROLE_MODEL = "modelRole";
};
