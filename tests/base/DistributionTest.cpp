// The Student t and chi-square functions against values computed at 60 digits with mpmath
// (tests/reference/distributions.py) at the very long-double arguments passed here: relative
// error at most 1e-15, or absolute at most 1e-18 where the value is below 1e-3 in magnitude.
#include "base/QORMath.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

/// "1.23e-18": figures for the XML report.
std::string Scientific(long double X) {
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%.3Lg", X);
  return Buf;
}

struct TReference {
  const char* Function;
  int DF;
  long double Argument;
  long double Expected;
};

const TReference kReferences[] = {
    {"StudentTLess", 1, -12.5L, 0.0254106736661158955097347200968L},
    {"StudentTLess", 1, -3L, 0.102416382349566725824598923775L},
    {"StudentTLess", 1, -2L, 0.147583617650433274175401076225L},
    {"StudentTLess", 1, -1L, 0.25L},
    {"StudentTLess", 1, -0.25L, 0.422020869622630674539487110227L},
    {"StudentTLess", 1, 0L, 0.5L},
    {"StudentTLess", 1, 0.5L, 0.647583617650433274175401076225L},
    {"StudentTLess", 1, 1.25L, 0.785223287477277274422189653693L},
    {"StudentTLess", 1, 2L, 0.852416382349566725824598923775L},
    {"StudentTLess", 1, 3L, 0.897583617650433274175401076225L},
    {"StudentTLess", 1, 6.5L, 0.951410209652471061459993997283L},
    {"ChiSquareGreater", 1, 0.0625L, 0.802587348634152551518292416838L},
    {"ChiSquareGreater", 1, 0.25L, 0.617075077451973792724590778783L},
    {"ChiSquareGreater", 1, 0.5L, 0.479500122186953462317253346108L},
    {"ChiSquareGreater", 1, 1.0L, 0.317310507862914102829534908736L},
    {"ChiSquareGreater", 1, 1.5L, 0.22067136191984679260441946153L},
    {"ChiSquareGreater", 1, 2.0L, 0.157299207050285130658779364917L},
    {"ChiSquareGreater", 1, 3.0L, 0.0832645166635504018549193204991L},
    {"InvStudentTGreater", 1, 0.005L, 63.6567411628715809962967007702L},
    {"InvChiSquareGreater", 1, 0.005L, 7.87943857662241735739306907137L},
    {"InvStudentTGreater", 1, 0.01L, 31.820515953773958039986847863L},
    {"InvChiSquareGreater", 1, 0.01L, 6.6348966010212151384727392296L},
    {"InvStudentTGreater", 1, 0.025L, 12.7062047361747046458487686013L},
    {"InvChiSquareGreater", 1, 0.025L, 5.02388618731488895614730510607L},
    {"InvStudentTGreater", 1, 0.05L, 6.31375151467504309889247305303L},
    {"InvChiSquareGreater", 1, 0.05L, 3.84145882069412595833865113811L},
    {"InvStudentTGreater", 1, 0.1L, 3.0776835371752534025257038657L},
    {"InvChiSquareGreater", 1, 0.1L, 2.70554345409541456705141809191L},
    {"InvStudentTGreater", 1, 0.25L, 1.0L},
    {"InvChiSquareGreater", 1, 0.25L, 1.32330369693146594969860901278L},
    {"InvStudentTGreater", 1, 0.5L, -1.13620860164052087725314168596e-34L},
    {"InvChiSquareGreater", 1, 0.5L, 0.45493642311957275194251664698L},
    {"InvStudentTGreater", 1, 0.75L, -1.0L},
    {"InvChiSquareGreater", 1, 0.75L, 0.101531044267621545206689082019L},
    {"InvStudentTGreater", 1, 0.9L, -3.07768353717525340185690321072L},
    {"InvChiSquareGreater", 1, 0.9L, 0.0157907740934312248750395548894L},
    {"InvStudentTGreater", 1, 0.95L, -6.31375151467504309758760517702L},
    {"InvChiSquareGreater", 1, 0.95L, 0.0039321400000195227330169989736L},
    {"InvStudentTGreater", 1, 0.975L, -12.7062047361747046570880081417L},
    {"InvChiSquareGreater", 1, 0.975L, 0.000982069117175255910633512929788L},
    {"InvStudentTGreater", 1, 0.99L, -31.8205159537739580669576158259L},
    {"InvChiSquareGreater", 1, 0.99L, 0.000157087857909701977227909697802L},
    {"InvStudentTGreater", 1, 0.995L, -63.6567411628715810502249282501L},
    {"InvChiSquareGreater", 1, 0.995L, 0.0000392704222205159020669652169528L},
    {"StudentTLess", 2, -12.5L, 0.00316960405177234181989948817817L},
    {"StudentTLess", 2, -3L, 0.0477329831333545660297818995449L},
    {"StudentTLess", 2, -2L, 0.091751709536136983633785987549L},
    {"StudentTLess", 2, -1L, 0.211324865405187117745425609749L},
    {"StudentTLess", 2, -0.25L, 0.412961172022151080911354371694L},
    {"StudentTLess", 2, 0L, 0.5L},
    {"StudentTLess", 2, 0.5L, 0.666666666666666666666666666667L},
    {"StudentTLess", 2, 1.25L, 0.831133089266260951633187930129L},
    {"StudentTLess", 2, 2L, 0.908248290463863016366214012451L},
    {"StudentTLess", 2, 3L, 0.952267016866645433970218100455L},
    {"StudentTLess", 2, 6.5L, 0.988569918201838755439543504473L},
    {"ChiSquareGreater", 2, 0.125L, 0.939413062813475786119710824622L},
    {"ChiSquareGreater", 2, 0.5L, 0.778800783071404868245170266978L},
    {"ChiSquareGreater", 2, 1.0L, 0.606530659712633423603799534991L},
    {"ChiSquareGreater", 2, 2.0L, 0.367879441171442321595523770161L},
    {"ChiSquareGreater", 2, 3.0L, 0.223130160148429828933280470764L},
    {"ChiSquareGreater", 2, 4.0L, 0.135335283236612691893999494972L},
    {"ChiSquareGreater", 2, 6.0L, 0.0497870683678639429793424156501L},
    {"InvStudentTGreater", 2, 0.005L, 9.92484320091829311484479469985L},
    {"InvChiSquareGreater", 2, 0.005L, 10.5966347330960733549470876431L},
    {"InvStudentTGreater", 2, 0.01L, 6.96455673428327418715526412057L},
    {"InvChiSquareGreater", 2, 0.01L, 9.21034037197618273611262340021L},
    {"InvStudentTGreater", 2, 0.025L, 4.302652729749463852289466528L},
    {"InvChiSquareGreater", 2, 0.025L, 7.37775890822787260567780634089L},
    {"InvStudentTGreater", 2, 0.05L, 2.91998558035372568693747523106L},
    {"InvChiSquareGreater", 2, 0.05L, 5.99146454710798198684334209797L},
    {"InvStudentTGreater", 2, 0.1L, 1.88561808316412673171783851403L},
    {"InvChiSquareGreater", 2, 0.1L, 4.60517018598809136800887785506L},
    {"InvStudentTGreater", 2, 0.25L, 0.816496580927726032732428024902L},
    {"InvChiSquareGreater", 2, 0.25L, 2.77258872223978123766892848583L},
    {"InvStudentTGreater", 2, 0.5L, -9.38787432192745360928782989588e-35L},
    {"InvChiSquareGreater", 2, 0.5L, 1.38629436111989061883446424292L},
    {"InvStudentTGreater", 2, 0.75L, -0.816496580927726032732428024902L},
    {"InvChiSquareGreater", 2, 0.75L, 0.575364144903561854878438011988L},
    {"InvStudentTGreater", 2, 0.9L, -1.8856180831641267314516417403L},
    {"InvChiSquareGreater", 2, 0.9L, 0.2107210313156526025031887249L},
    {"InvStudentTGreater", 2, 0.95L, -2.91998558035372568659034203919L},
    {"InvChiSquareGreater", 2, 0.95L, 0.102586588775101066875217597404L},
    {"InvStudentTGreater", 2, 0.975L, -4.30265272974946385433549522846L},
    {"InvChiSquareGreater", 2, 0.975L, 0.0506356159685797507629659490981L},
    {"InvStudentTGreater", 2, 0.99L, -6.96455673428327419019546666487L},
    {"InvChiSquareGreater", 2, 0.99L, 0.0201006717070028823495752557638L},
    {"InvStudentTGreater", 2, 0.995L, -9.9248432009182931191119228596L},
    {"InvChiSquareGreater", 2, 0.995L, 0.0100250836470885640774702745199L},
    {"StudentTLess", 4, -12.5L, 0.000117808023446349895302458338465L},
    {"StudentTLess", 4, -3L, 0.019970984035859413637973499893L},
    {"StudentTLess", 4, -2L, 0.0580582617584077972494722736845L},
    {"StudentTLess", 4, -1L, 0.186950483150029442502715686378L},
    {"StudentTLess", 4, -0.25L, 0.407451005729590613458040061143L},
    {"StudentTLess", 4, 0L, 0.5L},
    {"StudentTLess", 4, 0.5L, 0.678335018409068362881548869203L},
    {"StudentTLess", 4, 1.25L, 0.860280178316768419760699376876L},
    {"StudentTLess", 4, 2L, 0.941941738241592202750527726316L},
    {"StudentTLess", 4, 3L, 0.980029015964140586362026500107L},
    {"StudentTLess", 4, 6.5L, 0.998554996441449632617678785486L},
    {"ChiSquareGreater", 4, 0.25L, 0.992809015407669828223003661133L},
    {"ChiSquareGreater", 4, 1.0L, 0.909795989568950135405699302487L},
    {"ChiSquareGreater", 4, 2.0L, 0.735758882342884643191047540323L},
    {"ChiSquareGreater", 4, 4.0L, 0.406005849709838075681998484917L},
    {"ChiSquareGreater", 4, 6.0L, 0.1991482734714557719173696626L},
    {"ChiSquareGreater", 4, 8.0L, 0.0915781944436709014685901063662L},
    {"ChiSquareGreater", 4, 12.0L, 0.0173512652366645089613161720157L},
    {"InvStudentTGreater", 4, 0.005L, 4.60409487134999322541246057992L},
    {"InvChiSquareGreater", 4, 0.005L, 14.8602590005602448426945522506L},
    {"InvStudentTGreater", 4, 0.01L, 3.74694738797919683663088087187L},
    {"InvChiSquareGreater", 4, 0.01L, 13.2767041359876245387892610413L},
    {"InvStudentTGreater", 4, 0.025L, 2.77644510519779435778986003256L},
    {"InvChiSquareGreater", 4, 0.025L, 11.143286781877797194422595637L},
    {"InvStudentTGreater", 4, 0.05L, 2.13184678632665031833481464018L},
    {"InvChiSquareGreater", 4, 0.05L, 9.48772903678115675166772880985L},
    {"InvStudentTGreater", 4, 0.1L, 1.53320627405894391083718225402L},
    {"InvChiSquareGreater", 4, 0.1L, 7.77944033973485811577388701398L},
    {"InvStudentTGreater", 4, 0.25L, 0.740697084112682632984399889918L},
    {"InvChiSquareGreater", 4, 0.25L, 5.38526905777939154150753075564L},
    {"InvStudentTGreater", 4, 0.5L, -8.18402492018307049875553910907e-35L},
    {"InvChiSquareGreater", 4, 0.5L, 3.35669398003332130682576902419L},
    {"InvStudentTGreater", 4, 0.75L, -0.740697084112682632984399889918L},
    {"InvChiSquareGreater", 4, 0.75L, 1.92255752622955419169653549899L},
    {"InvStudentTGreater", 4, 0.9L, -1.53320627405894391066500016789L},
    {"InvChiSquareGreater", 4, 0.9L, 1.06362321677922404043005606764L},
    {"InvStudentTGreater", 4, 0.95L, -2.13184678632665031815403424214L},
    {"InvChiSquareGreater", 4, 0.95L, 0.710723021397324104534708610002L},
    {"InvStudentTGreater", 4, 0.975L, -2.77644510519779435865077295481L},
    {"InvChiSquareGreater", 4, 0.975L, 0.484418557087929805575957215018L},
    {"InvStudentTGreater", 4, 0.99L, -3.74694738797919683760651549189L},
    {"InvChiSquareGreater", 4, 0.99L, 0.297109480506531895228555651743L},
    {"InvStudentTGreater", 4, 0.995L, -4.60409487134999322653730087453L},
    {"InvChiSquareGreater", 4, 0.995L, 0.206989093496182075686743131976L},
    {"StudentTLess", 10, -12.5L, 0.0000000994127318068913278342856111351L},
    {"StudentTLess", 10, -3L, 0.00667182751128478860341029498246L},
    {"StudentTLess", 10, -2L, 0.0366940173853701828089312847058L},
    {"StudentTLess", 10, -1L, 0.170446566151029936337350155116L},
    {"StudentTLess", 10, -0.25L, 0.403824102868307014496516462157L},
    {"StudentTLess", 10, 0L, 0.5L},
    {"StudentTLess", 10, 0.5L, 0.686053197128513528646873328272L},
    {"StudentTLess", 10, 1.25L, 0.880119694872332195711143650268L},
    {"StudentTLess", 10, 2L, 0.963305982614629817191068715294L},
    {"StudentTLess", 10, 3L, 0.993328172488715211396589705018L},
    {"StudentTLess", 10, 6.5L, 0.999965522935457380156379010843L},
    {"ChiSquareGreater", 10, 0.625L, 0.999980839824772543850543516927L},
    {"ChiSquareGreater", 10, 2.5L, 0.990875720781604726856036853978L},
    {"ChiSquareGreater", 10, 5.0L, 0.891178018914151242348346468369L},
    {"ChiSquareGreater", 10, 10.0L, 0.440493285065212411442581665663L},
    {"ChiSquareGreater", 10, 15.0L, 0.132061856287720607815206474264L},
    {"ChiSquareGreater", 10, 20.0L, 0.0292526880769610726727661331928L},
    {"ChiSquareGreater", 10, 30.0L, 0.000856641210775300392110781898378L},
    {"InvStudentTGreater", 10, 0.005L, 3.16927267261695123460895842427L},
    {"InvChiSquareGreater", 10, 0.005L, 25.1881795719711715147630095705L},
    {"InvStudentTGreater", 10, 0.01L, 2.76376945811269619876443481392L},
    {"InvChiSquareGreater", 10, 0.01L, 23.2092511589543596783312859484L},
    {"InvStudentTGreater", 10, 0.025L, 2.22813885198627474838749695549L},
    {"InvChiSquareGreater", 10, 0.025L, 20.4831773508073965521301162941L},
    {"InvStudentTGreater", 10, 0.05L, 1.81246112281167641361721729711L},
    {"InvChiSquareGreater", 10, 0.05L, 18.3070380532751468717592584339L},
    {"InvStudentTGreater", 10, 0.1L, 1.37218364111033562721016156295L},
    {"InvChiSquareGreater", 10, 0.1L, 15.987179172105260875023972682L},
    {"InvStudentTGreater", 10, 0.25L, 0.699812061312431627344068766053L},
    {"InvChiSquareGreater", 10, 0.25L, 12.5488613968893770069435531074L},
    {"InvStudentTGreater", 10, 0.5L, -1.04415193211378831996246871245e-34L},
    {"InvChiSquareGreater", 10, 0.5L, 9.34181776559196744062535011615L},
    {"InvStudentTGreater", 10, 0.75L, -0.699812061312431627344068766053L},
    {"InvChiSquareGreater", 10, 0.75L, 6.73720077195464211583163910325L},
    {"InvStudentTGreater", 10, 0.9L, -1.37218364111033562707523049228L},
    {"InvChiSquareGreater", 10, 0.9L, 4.86518205192532900311348305954L},
    {"InvStudentTGreater", 10, 0.95L, -1.81246112281167641349262181669L},
    {"InvChiSquareGreater", 10, 0.95L, 3.94029913611906003156880221281L},
    {"InvStudentTGreater", 10, 0.975L, -2.22813885198627474890708795689L},
    {"InvChiSquareGreater", 10, 0.975L, 3.24697278023684107539700380585L},
    {"InvStudentTGreater", 10, 0.99L, -2.76376945811269619925801551696L},
    {"InvChiSquareGreater", 10, 0.99L, 2.55821216018720605695454214306L},
    {"InvStudentTGreater", 10, 0.995L, -3.16927267261695123510755392928L},
    {"InvChiSquareGreater", 10, 0.995L, 2.15585648130463895283149123596L},
    {"StudentTLess", 99, -12.5L, 2.21320791962631536789573987374e-22L},
    {"StudentTLess", 99, -3L, 0.0017077539607894338347573345037L},
    {"StudentTLess", 99, -2L, 0.0241198466863164613688911735578L},
    {"StudentTLess", 99, -1L, 0.159874237069650701877924346456L},
    {"StudentTLess", 99, -0.25L, 0.40155269278789324907337203041L},
    {"StudentTLess", 99, 0L, 0.5L},
    {"StudentTLess", 99, 0.5L, 0.690907677987796945505009081109L},
    {"StudentTLess", 99, 1.25L, 0.892876831215806820675449906567L},
    {"StudentTLess", 99, 2L, 0.975880153313683538631108826442L},
    {"StudentTLess", 99, 3L, 0.998292246039210566165242665496L},
    {"StudentTLess", 99, 6.5L, 0.99999999836306676816618333386L},
    {"ChiSquareGreater", 99, 6.1875L, 1.0L},
    {"ChiSquareGreater", 99, 24.75L, 0.999999999999998432138758239964L},
    {"ChiSquareGreater", 99, 49.5L, 0.999992305707804212358261066023L},
    {"ChiSquareGreater", 99, 99.0L, 0.481096912408263897795221516789L},
    {"ChiSquareGreater", 99, 148.5L, 0.000951643996687398809273195416799L},
    {"ChiSquareGreater", 99, 198.0L, 0.0000000138027612833512216873541305563L},
    {"ChiSquareGreater", 99, 297.0L, 1.16892817471876868387377295287e-21L},
    {"InvStudentTGreater", 99, 0.005L, 2.62640545728082750648795082944L},
    {"InvChiSquareGreater", 99, 0.005L, 138.986783450939486648025438064L},
    {"InvStudentTGreater", 99, 0.01L, 2.3646058617869433839502269392L},
    {"InvChiSquareGreater", 99, 0.01L, 134.641616855789137644541407869L},
    {"InvStudentTGreater", 99, 0.025L, 1.98421695158641749509863813893L},
    {"InvChiSquareGreater", 99, 0.025L, 128.421988643840303801568566487L},
    {"InvStudentTGreater", 99, 0.05L, 1.66039115601699090387498862133L},
    {"InvChiSquareGreater", 99, 0.05L, 123.225221453361806358548197272L},
    {"InvStudentTGreater", 99, 0.1L, 1.29016144203448518119051791292L},
    {"InvChiSquareGreater", 99, 0.1L, 117.406883186778898253806293522L},
    {"InvStudentTGreater", 99, 0.25L, 0.67697598554615262575680012895L},
    {"InvChiSquareGreater", 99, 0.25L, 108.093258574950084129479136585L},
    {"InvStudentTGreater", 99, 0.5L, -2.20504730995152396453667841089e-34L},
    {"InvChiSquareGreater", 99, 0.5L, 98.3341373344739290372928895865L},
    {"InvStudentTGreater", 99, 0.75L, -0.67697598554615262575680012895L},
    {"InvChiSquareGreater", 99, 0.75L, 89.1812145664677765913390682936L},
    {"InvStudentTGreater", 99, 0.9L, -1.29016144203448518107293098601L},
    {"InvChiSquareGreater", 99, 0.9L, 81.449252750982483970223366425L},
    {"InvStudentTGreater", 99, 0.95L, -1.66039115601699090377413266035L},
    {"InvChiSquareGreater", 99, 0.95L, 77.0463318637602928966701184807L},
    {"InvStudentTGreater", 99, 0.975L, -1.98421695158641749548759420862L},
    {"InvChiSquareGreater", 99, 0.975L, 73.3610801912836677926655039358L},
    {"InvStudentTGreater", 99, 0.99L, -2.36460586178694338428221149728L},
    {"InvChiSquareGreater", 99, 0.99L, 69.229890363947058588694045794L},
    {"InvStudentTGreater", 99, 0.995L, -2.62640545728082750679675720152L},
    {"InvChiSquareGreater", 99, 0.995L, 66.5101053017373736450842368512L},
    {"StudentTLess", 1000, -12.5L, 1.01581215095226694565718685359e-33L},
    {"StudentTLess", 1000, -3L, 0.00138335452211909623209930415945L},
    {"StudentTLess", 1000, -2L, 0.0228851732466258200243968646247L},
    {"StudentTLess", 1000, -1L, 0.158776209042336153541204137155L},
    {"StudentTLess", 1000, -0.25L, 0.401319348130580020745642805591L},
    {"StudentTLess", 1000, 0L, 0.5L},
    {"StudentTLess", 1000, 0.5L, 0.691407459583062592678833009247L},
    {"StudentTLess", 1000, 1.25L, 0.894204003516648427277374224795L},
    {"StudentTLess", 1000, 2L, 0.977114826753374179975603135375L},
    {"StudentTLess", 1000, 3L, 0.998616645477880903767900695841L},
    {"StudentTLess", 1000, 6.5L, 0.999999999936728587339964186213L},
    {"ChiSquareGreater", 1000, 62.5L, 1.0L},
    {"ChiSquareGreater", 1000, 250.0L, 1.0L},
    {"ChiSquareGreater", 1000, 500.0L, 1.0L},
    {"ChiSquareGreater", 1000, 1000.0L, 0.494052853829239641952952042559L},
    {"ChiSquareGreater", 1000, 1500.0L, 1.04546403859796572939052658428e-22L},
    {"ChiSquareGreater", 1000, 2000.0L, 4.14367859145499174072194102287e-69L},
    {"ChiSquareGreater", 1000, 3000.0L, 1.6436845843569543368991686416e-198L},
    {"InvStudentTGreater", 1000, 0.005L, 2.5807546980659510793510483578L},
    {"InvChiSquareGreater", 1000, 0.005L, 1118.94806632319165264381267242L},
    {"InvStudentTGreater", 1000, 0.01L, 2.33008267475551298187148844934L},
    {"InvChiSquareGreater", 1000, 0.01L, 1106.96899435221735482541043357L},
    {"InvStudentTGreater", 1000, 0.025L, 1.9623390808264084849927651301L},
    {"InvChiSquareGreater", 1000, 0.025L, 1089.53091277491349980602045305L},
    {"InvStudentTGreater", 1000, 0.05L, 1.64637881728546471558662996012L},
    {"InvChiSquareGreater", 1000, 0.05L, 1074.67944880344098446719554929L},
    {"InvStudentTGreater", 1000, 0.1L, 1.28239872146092443732102773138L},
    {"InvChiSquareGreater", 1000, 0.1L, 1057.72390138161403965074620525L},
    {"InvStudentTGreater", 1000, 0.25L, 0.674735164607009437384155282941L},
    {"InvChiSquareGreater", 1000, 0.25L, 1029.78981408886099145006655068L},
    {"InvStudentTGreater", 1000, 0.5L, -4.0853178074386088990738669379e-34L},
    {"InvChiSquareGreater", 1000, 0.5L, 999.333412403380968748659026721L},
    {"InvStudentTGreater", 1000, 0.75L, -0.674735164607009437384155282941L},
    {"InvChiSquareGreater", 1000, 0.75L, 969.483554993842294814638437795L},
    {"InvStudentTGreater", 1000, 0.9L, -1.28239872146092443720502124316L},
    {"InvChiSquareGreater", 1000, 0.9L, 943.132562342891992393371283858L},
    {"InvStudentTGreater", 1000, 0.95L, -1.64637881728546471548785135105L},
    {"InvChiSquareGreater", 1000, 0.95L, 927.594363020979049633112459324L},
    {"InvStudentTGreater", 1000, 0.975L, -1.96233908082640848537076005967L},
    {"InvChiSquareGreater", 1000, 0.975L, 914.257153799258934597452225736L},
    {"InvStudentTGreater", 1000, 0.99L, -2.33008267475551298219067162484L},
    {"InvChiSquareGreater", 1000, 0.99L, 898.912446929613195587891247501L},
    {"InvStudentTGreater", 1000, 0.995L, -2.58075469806595107964547691586L},
    {"InvChiSquareGreater", 1000, 0.995L, 888.563523181468323822722084887L},
};

long double Evaluate(const TReference& R) {
  const std::string F = R.Function;
  if (F == "StudentTLess") return qor::StudentTLess(R.Argument, R.DF);
  if (F == "InvStudentTGreater") return qor::InvStudentTGreater(R.Argument, R.DF);
  if (F == "ChiSquareGreater") return qor::ChiSquareGreater(R.Argument, R.DF);
  return qor::InvChiSquareGreater(R.Argument, R.DF);
}

TEST(Distributions, MatchTheHighPrecisionReferenceValues) {
  long double MaxRelative = 0, MaxAbsolute = 0;
  for (const TReference& R : kReferences) {
    const long double Got = Evaluate(R);
    const long double Err = std::fabs(Got - R.Expected);
    if (std::fabs(R.Expected) < 1e-3L) MaxAbsolute = std::max(MaxAbsolute, Err);
    else MaxRelative = std::max(MaxRelative, Err / std::fabs(R.Expected));
    const bool Ok = std::fabs(R.Expected) < 1e-3L ? Err <= 1e-18L : Err <= 1e-15L * std::fabs(R.Expected);
    EXPECT_TRUE(Ok) << R.Function << "(" << static_cast<double>(R.Argument) << ", df " << R.DF << ") = "
                    << static_cast<double>(Got) << ", expected " << static_cast<double>(R.Expected)
                    << ", relative error " << static_cast<double>(Err / std::fabs(R.Expected));
  }
  // The worst errors, in the XML report (--gtest_output=xml).
  RecordProperty("MaxRelativeError", Scientific(MaxRelative));
  RecordProperty("MaxAbsoluteErrorBelow1e-3", Scientific(MaxAbsolute));
}

TEST(Distributions, InverseFunctionsUndoTheTailFunctions) {
  // The hypothesis tests compare statistics with critical values; both directions must agree.
  for (int DF : {1, 3, 29, 500}) {
    for (long double Alpha : {0.001L, 0.05L, 0.5L, 0.9L}) {
      const long double T = qor::InvStudentTGreater(Alpha, DF);
      EXPECT_NEAR(static_cast<double>(1 - qor::StudentTLess(T, DF)), static_cast<double>(Alpha), 1e-15);
      const long double X = qor::InvChiSquareGreater(Alpha, DF);
      EXPECT_NEAR(static_cast<double>(qor::ChiSquareGreater(X, DF)), static_cast<double>(Alpha), 1e-15);
    }
  }
}

TEST(Distributions, ChiSquareOfZeroHasTheWholeMassAbove) {
  // A zero sample variance gives the statistic 0; its p-value must be 1, not an error.
  EXPECT_EQ(qor::ChiSquareGreater(0, 4), 1.0L);
}

TEST(Distributions, ArgumentsOutsideTheDomainRaiseMathErrors) {
  struct TCase {
    const char* Name;
    long double (*Call)();
  };
  const TCase Cases[] = {
      {"zero degrees of freedom", [] { return qor::StudentTLess(1, 0); }},
      {"negative degrees of freedom", [] { return qor::ChiSquareGreater(1, -2); }},
      {"infinite degrees of freedom", [] { return qor::InvStudentTGreater(0.5L, INFINITY); }},
      {"probability zero", [] { return qor::InvStudentTGreater(0, 4); }},
      {"probability one", [] { return qor::InvChiSquareGreater(1, 4); }},
      {"probability above one", [] { return qor::InvChiSquareGreater(1.5L, 4); }},
      {"negative chi-square value", [] { return qor::ChiSquareGreater(-0.5L, 4); }},
      {"t not a number", [] { return qor::StudentTLess(NAN, 4); }},
  };
  for (const TCase& C : Cases) EXPECT_THROW(C.Call(), vcl::EMathError) << C.Name;
}

} // namespace
