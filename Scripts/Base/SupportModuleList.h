#pragma once
// The precompiled support modules whose supplementary metadata the game code needs,
// as the code-loader build generates them: one static, read-only list, in ordinal
// order. HotfixCodeMgr registers their metadata in this order before it loads the
// game module. Regenerate the list with the game build; do not edit it by hand.

#include <array>
#include <string_view>

class SupportModuleList {
public:
    static constexpr std::array<std::string_view, 17> Names{
        "Analytics.Tasks.dll",             // task extensions of the analytics client
        "Base.dll",                        // this resident module
        "ClassLib.Core.Extensions.dll",    // class library: core extensions
        "ClassLib.Core.dll",               // class library: core
        "ClassLib.System.dll",             // class library: system module
        "Engine.AndroidNative.dll",        // engine: native calls into the Android runtime
        "Engine.Core.dll",                 // engine: core module
        "Engine.JsonSerialize.dll",        // engine: JSON serialisation
        "Json.dll",                        // the JSON library
        "Packages.dll",                    // the resource-package manager
        "Protobuf.Runtime.dll",            // Protocol Buffers runtime
        "Purchasing.dll",                  // in-app purchases
        "RenderPipeline.Core.dll",         // render pipeline: core runtime
        "SaveFile.dll",                    // the save-file store
        "Tweening.dll",                    // tweening
        "Utilities.dll",                   // utility collection
        "VisualScripting.Core.dll",        // visual scripting: core
    };
};
