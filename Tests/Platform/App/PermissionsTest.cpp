#include <gtest/gtest.h>

#include "Platform/App/Permissions.h"

using Platform::App::Permissions;

TEST(Permissions, NothingIsGrantedAndRequestsAreOnlyRecorded) {
    Permissions::Reset();
    const char* fine = "android.permission.ACCESS_FINE_LOCATION";
    const char* coarse = "android.permission.ACCESS_COARSE_LOCATION";
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(fine));

    Permissions::RequestUserPermission(fine);
    Permissions::RequestUserPermission(coarse);
    Permissions::RequestUserPermission(fine);
    EXPECT_EQ(Permissions::Requests(), (std::vector<std::string>{fine, coarse, fine}));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(fine)) << "a request grants nothing";

    Permissions::Grant(coarse);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(coarse));
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(fine));
    Permissions::Revoke(coarse);
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(coarse));

    Permissions::Grant(fine);
    Permissions::Reset();
    EXPECT_FALSE(Permissions::HasUserAuthorizedPermission(fine));
    EXPECT_TRUE(Permissions::Requests().empty());
}
