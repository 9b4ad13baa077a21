// The Turkish string table: the texts of the game, which are Turkish first. A text may hold
// "{coins}" (an amount of the numbers table) or "{word}" (a word of the level), filled in
// where it is shown.
#include "game/text/StringTable.h"

namespace quill::text {
namespace {

constexpr auto kTable = sortedByKey(std::to_array<StringEntry>({
    {"anasayfa", "ANA SAYFA"},
    {"app_name", "Quillmere"},
    {"arrow", "Ok"},
    {"bucketinfo", "Bulduğunuz ekstra kelimeler kovaya eklenir ve size altın kazandırır!"},
    {"cancel", "İptal"},
    {"coins", "Altın"},
    {"collect", "TOPLA"},
    {"completelower", "Tamamlandı"},
    {"congs1", "Tebrikler!"},
    {"dailypuzzle", "GÜNLÜK BULMACA"},
    {"dailypuzzlesmall", "Günlük Bulmaca"},
    {"dailypuzzleunlock", "Günlük bulmacayı açtınız. Ana Sayfaya giderek günlük bulmacayı oynayabilirsiniz."},
    {"enjoygift", "Hoşgeldin hediyenizin tadını çıkarın!"},
    {"gotit", "Anladım"},
    {"great", "Süper"},
    {"hasbeenfound1", "Ekstra kelime olarak"},
    {"hasbeenfound2", "daha önce bulundu"},
    {"ifyoustuck", "Eğer takıldıysanız, Ok ya da İpucu tuşuna basın"},
    {"level", "SEVİYE"},
    {"music", "Müzik"},
    {"new", "YENİ"},
    {"next", "İLERİ"},
    {"nice", "Güzel"},
    {"nocoins", "Yetersiz altın!"},
    {"nospace", "Oyunu kaydedecek yer yok. Biraz yer açın ya da cihazı yeniden başlatın."},
    {"notification", "Bildirim"},
    {"notification_content", "Yeni bulmacalar çözmeye ne dersin?"},
    {"oyla", "Oyla"},
    {"perfect", "Mükemmel"},
    {"pickgift", "Sürpriz hediyenizi seçin!"},
    {"play", "OYNA"},
    {"privacypolicy", "Privacy Policy"},
    {"rateinfo", "Oylamak için yıldızlara dokunun"},
    {"ratetitle", "Quillmere'yı nasıl buldunuz?"},
    {"retentionGift", "{coins} altınınız burada."},
    {"retentionTitle", "Hoşgeldiniz"},
    {"search", "Bul"},
    {"settings", "AYARLAR"},
    {"share", "PAYLAŞ"},
    {"sonboluminfo", "Tebrikler, tüm bölümleri başarı ile tamamladın. Yeni güncelleme en yakın zamanda gelecek, yeni bölümleri bekleyebilir ya da istersen oyuna yeniden başlayabilirsin."},
    {"sound", "Ses"},
    {"start", "BAŞLA"},
    {"surprisegift", "SÜRPRİZ HEDİYE"},
    {"swipe", "Harfler ile <color=#ec8bf5>{word}</color> kelimesini oluşturun."},
    {"swipe2", "Çok iyi. Şimdi de <color=#ec8bf5>{word}</color> kelimesini oluşturun"},
    {"tapatile", "Açmak istediğiniz kutucuğa dokunun"},
    {"thankyou", "Teşekkürler"},
    {"whatsappshare", "Bu oyunu sen de denemelisin.\n\n"},
    {"whatsappshareinfo", "Eğer uygulamayı beğendiyseniz arkadaşlarınızla paylaşın, {coins} altın sizin olsun!"},
    {"wonderful", "Harika"},
    {"wordBucket", "KELİME KOVASI"},
    {"wordsinfo", "Cevap dışındaki kelimeler kovayı doldurur"},
    {"yenidenbasla", "YENİDEN BAŞLA"},
    // The warning after a rewarded video was closed before its end.
    {"skippedvideo", "Videoyu sonuna kadar izlemediniz."},
    // The warning when nothing can be saved for another reason than a full device.
    {"cannotsave", "Oyun kaydedilemiyor. İlerlemeniz bu cihazda saklanmıyor."},
    // The warning when the start found a save it could not read and began a new game.
    {"savekeptaside", "Kayıtlı oyun okunamadı, yeni oyun başladı. Eski kayıt oyunun klasöründe saklı."},
    // Months, for the daily label and the daily calendar.
    {"january", "OCAK"},
    {"february", "ŞUBAT"},
    {"march", "MART"},
    {"april", "NİSAN"},
    {"may", "MAYIS"},
    {"june", "HAZİRAN"},
    {"july", "TEMMUZ"},
    {"august", "AĞUSTOS"},
    {"september", "EYLÜL"},
    {"october", "EKİM"},
    {"november", "KASIM"},
    {"december", "ARALIK"},
    // The keys help (settings: the keyboard button and its panel).
    {"keyboard", "Klavye"},
    {"keyboardtitle", "KLAVYE"},
    {"keyletters", "Harfler"},
    {"keylettersinfo", "Çarktan harf seçer"},
    {"keybackspace", "Backspace"},
    {"keybackspaceinfo", "Son harfi siler"},
    {"keyenter", "Enter"},
    {"keyenterinfo", "Kelimeyi dener"},
    {"keyspace", "Boşluk"},
    {"keyspaceinfo", "Harfleri karıştırır"},
    {"keyhints", "1   2   3"},
    {"keyhintsinfo", "Bul, Ok, Kova"},
    {"keyback", "Esc"},
    {"keybackinfo", "Geri döner"},
    {"keyfullscreen", "F11"},
    {"keyaltenter", "Alt + Enter"},
    {"keyfullscreeninfo", "Tam ekran"},
}));

static_assert(hasUniqueKeys(kTable));

}  // namespace

extern constinit const StringTable StringsTR;
constinit const StringTable StringsTR{kTable};

}  // namespace quill::text
