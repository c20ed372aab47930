/*
 * Provides one shared instance, built on first use, and a user-info request that only logs.
 */
#include "game/services/facebook_util.hpp"

#include "eng/core/log.hpp"

FacebookUtil& FacebookUtil::GetInstance() {
  static FacebookUtil instance;
  return instance;
}

void FacebookUtil::GetUserInfo() { eng::log::error("获取用户信息"); }
