#include "online/ConsentTexts.h"

#include <utility>
#include <vector>

namespace Scripts::Service {

namespace {
constexpr const char* kLinkColour = "#5FBB46";

using Entry = std::pair<const char*, ConsentTexts>;

// Tried in this order; the first language that matches wins.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        {"fr",
         {"Bienvenue\u00A0!", "ACCEPTER ET CONTINUER",
          "En touchant Accepter et continuer, vous confirmez que vous avez lu et que vous acceptez nos ",
          "conditions d’utilisation", " et notre ", "politique de confidentialité.", ""}},
        {"pt",
         {"Bem-vindo!", "ACEITAR E CONTINUAR",
          "Ao clicar em Aceitar e Continuar, você confirma que leu e aceitou nossos ", "Termos de Uso", " e ",
          "Política de Privacidade.", ""}},
        {"it",
         {"Ti diamo il benvenuto!", "ACCETTA E CONTINUA",
          "Toccando Accetta e Continua, confermi di aver letto e accettato le nostre ", "Condizioni di Utilizzo",
          " e ", "Normativa sulla Privacy.", ""}},
        {"id",
         {"Selamat datang!", "TERIMA DAN LANJUTKAN",
          "Dengan menekan tombol Terima dan Lanjutkan, Anda mengonfirmasi bahwa Anda telah meninjau dan menerima ",
          "Syarat Penggunaan", " dan ", "Kebijakan Privasi.", ""}},
        {"ru",
         {"Добро пожаловать!", "ПРИНЯТЬ И ПРОДОЛЖИТЬ",
          "Нажав принять и продолжить, вы подтверждаете что ознакомились и согласились с нашими ",
          "Условиями использования", " и ", "Политикой конфиденциальности.", ""}},
        {"pl",
         {"Witaj!", "ZAAKCEPTUJ I KONTYNUUJ",
          "Naciskając przycisk Zaakceptuj i kontynuuj, potwierdzasz, że znasz i wyrażasz zgodę na nasze ",
          "Warunki użytkowania", " oraz ", "Politykę prywatności.", ""}},
        {"vi",
         {"Xin chào!", "CHẤP NHẬN VÀ TIẾP TỤC",
          "Bằng cách nhấn vào Chấp nhận và Tiếp tục, bạn xác nhận rằng mình đã xem và chấp nhận ",
          "Điều khoản Sử dụng", " và ", "Chính sách Bảo mật", " của chúng tôi."}},
        {"es",
         {"¡Te damos la bienvenida!", "ACEPTAR Y CONTINUAR",
          "Al tocar Aceptar y continuar, confirmas que leíste y aceptaste nuestros ", "Términos de uso",
          " y nuestra ", "Política de privacidad.", ""}},
        {"cs",
         {"Zdravíme!", "PŘIJMOUT A POKRAČOVAT",
          "Kliknutím na tlačítko „Přijmout a pokračovat“ souhlasíte s tím, že jste si přečetli naše ",
          "Podmínky používání", " a ", "Osobní údaje", " a souhlasíte s nimi."}},
        {"de",
         {"Herzlich willkommen!", "AKZEPTIEREN UND FORTFAHREN",
          "Indem du auf „Akzeptieren und fortfahren“ tippst, bestätigst du, dass du unsere ",
          "Nutzungsbedingungen", " und ", "Datenschutzerklärung", " akzeptierst."}},
        {"tr",
         {"Hoşgeldiniz!", "KABUL ET ve DEVAM ET", "KABUL ET ve DEVAM ET butonuna tıkladığınızda ",
          "Kullanım Şartlarımızı", " ve ", "Gizlilik Politikamızı",
          " incelediğinizi ve kabul ettiğinizi onaylamış oluyorsunuz."}},
    };
    return table;
}

const ConsentTexts& Other() {
    static const ConsentTexts texts{"Welcome!",
                                    "ACCEPT AND CONTINUE",
                                    "By tapping Accept and Continue, you are confirming that you reviewed and accepted our ",
                                    "Terms of Use",
                                    " and ",
                                    "Privacy Policy",
                                    ""};
    return texts;
}

std::string Link(const std::string& url, const std::string& label) {
    return "<link=\"" + url + "\"><color=" + kLinkColour + ">" + label + "</color></link>";
}
}  // namespace

const ConsentTexts& ConsentTexts::For(std::string_view systemLanguage) {
    for (const auto& [code, texts] : Table())
        if (systemLanguage == code) return texts;
    return Other();
}

std::string ConsentTexts::Description(const std::string& termsUrl, const std::string& privacyUrl) const {
    return leadIn + Link(termsUrl, termsLabel) + joiner + Link(privacyUrl, privacyLabel) + tail;
}

}  // namespace Scripts::Service
