#include "base/messages.h"

namespace tavo {

namespace {

constexpr Message kMessages[] = {
    // store
    {"ｷﾞｮ'ｰｶﾞ ｱﾌﾚﾏ*ｼﾀ~~ ﾆｭｰﾘｮｸﾜ ﾃﾞｷﾏｾ*ﾝ Y", "ｷﾞｮｰｶﾞ ｱﾌﾚﾏｼﾀ ﾆｭｰﾘｮｸ ﾌｶ Y",
     "行があふれました。これ以上の入力はできません", Bell::three},
    // speech
    {"ｵﾝｾｲ ｻｰﾋﾞｽｶﾞ ﾂｶｴﾏｾﾝ", "ｵﾝｾｲ ｻｰﾋﾞｽ ﾂｶｴﾏｾﾝ", "音声サービスが使えません: %s", Bell::three},
    // display
    // input
    // screen
    // edit
    // files
    // commands
    // app
};
static_assert(sizeof kMessages / sizeof kMessages[0] == MSG_COUNT, "one entry per message");

}  // namespace

const Message& message(MsgId id) { return kMessages[id < MSG_COUNT ? id : 0]; }

}  // namespace tavo
