<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="select_level" tilewidth="12" tileheight="12" tilecount="120" columns="12">
 <image source="select_level.png" width="144" height="120"/>
 <tile id="0">
  <properties>
   <property name="id" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="id" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="id" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="id" type="int" value="4"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="id" type="int" value="5"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="id" type="int" value="6"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="id" type="int" value="7"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="id" type="int" value="8"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="id" type="int" value="9"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="id" type="int" value="10"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="id" type="int" value="11"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="id" type="int" value="12"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="id" type="int" value="13"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="id" type="int" value="14"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="id" type="int" value="15"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="id" type="int" value="16"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="id" type="int" value="17"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="id" type="int" value="18"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="id" type="int" value="19"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="id" type="int" value="20"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="id" type="int" value="21"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="id" type="int" value="22"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="id" type="int" value="23"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="id" type="int" value="24"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="id" type="int" value="25"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="id" type="int" value="26"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="id" type="int" value="27"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="id" type="int" value="28"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="id" type="int" value="29"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="id" type="int" value="30"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="id" type="int" value="31"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="id" type="int" value="32"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="id" type="int" value="33"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="id" type="int" value="34"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="id" type="int" value="35"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="id" type="int" value="36"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="id" type="int" value="37"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="id" type="int" value="38"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="id" type="int" value="39"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="id" type="int" value="40"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="id" type="int" value="41"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="id" type="int" value="42"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="id" type="int" value="43"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="id" type="int" value="44"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="id" type="int" value="45"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="id" type="int" value="46"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="id" type="int" value="47"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="id" type="int" value="48"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="id" type="int" value="49"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="id" type="int" value="50"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="id" type="int" value="51"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="id" type="int" value="52"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="id" type="int" value="53"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="id" type="int" value="54"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="id" type="int" value="55"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="id" type="int" value="56"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="id" type="int" value="57"/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="id" type="int" value="58"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="id" type="int" value="59"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="id" type="int" value="60"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="id" type="int" value="61"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="id" type="int" value="62"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="id" type="int" value="63"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="id" type="int" value="64"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="id" type="int" value="65"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="id" type="int" value="66"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="id" type="int" value="67"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="id" type="int" value="68"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="id" type="int" value="69"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="id" type="int" value="70"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="id" type="int" value="71"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="id" type="int" value="72"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="id" type="int" value="73"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="id" type="int" value="74"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="id" type="int" value="75"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="id" type="int" value="76"/>
  </properties>
 </tile>
 <tile id="76">
  <properties>
   <property name="id" type="int" value="77"/>
  </properties>
 </tile>
 <tile id="77">
  <properties>
   <property name="id" type="int" value="78"/>
  </properties>
 </tile>
 <tile id="78">
  <properties>
   <property name="id" type="int" value="79"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="id" type="int" value="80"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="80">
  <properties>
   <property name="id" type="int" value="81"/>
  </properties>
 </tile>
 <tile id="81">
  <properties>
   <property name="id" type="int" value="82"/>
  </properties>
 </tile>
 <tile id="82">
  <properties>
   <property name="id" type="int" value="83"/>
  </properties>
 </tile>
 <tile id="83">
  <properties>
   <property name="id" type="int" value="84"/>
  </properties>
 </tile>
 <tile id="84">
  <properties>
   <property name="id" type="int" value="85"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="85">
  <properties>
   <property name="id" type="int" value="86"/>
  </properties>
 </tile>
 <tile id="86">
  <properties>
   <property name="id" type="int" value="87"/>
  </properties>
 </tile>
 <tile id="87">
  <properties>
   <property name="id" type="int" value="88"/>
  </properties>
 </tile>
 <tile id="88">
  <properties>
   <property name="id" type="int" value="89"/>
  </properties>
 </tile>
 <tile id="89">
  <properties>
   <property name="id" type="int" value="90"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="90">
  <properties>
   <property name="id" type="int" value="91"/>
  </properties>
 </tile>
 <tile id="91">
  <properties>
   <property name="id" type="int" value="92"/>
  </properties>
 </tile>
 <tile id="92">
  <properties>
   <property name="id" type="int" value="93"/>
  </properties>
 </tile>
 <tile id="93">
  <properties>
   <property name="id" type="int" value="94"/>
  </properties>
 </tile>
 <tile id="94">
  <properties>
   <property name="id" type="int" value="95"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="95">
  <properties>
   <property name="id" type="int" value="96"/>
  </properties>
 </tile>
 <tile id="96">
  <properties>
   <property name="id" type="int" value="97"/>
  </properties>
 </tile>
 <tile id="97">
  <properties>
   <property name="id" type="int" value="98"/>
  </properties>
 </tile>
 <tile id="98">
  <properties>
   <property name="id" type="int" value="99"/>
  </properties>
 </tile>
 <tile id="99">
  <properties>
   <property name="id" type="int" value="100"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="100">
  <properties>
   <property name="id" type="int" value="101"/>
  </properties>
 </tile>
 <tile id="101">
  <properties>
   <property name="id" type="int" value="102"/>
  </properties>
 </tile>
 <tile id="102">
  <properties>
   <property name="id" type="int" value="103"/>
  </properties>
 </tile>
 <tile id="103">
  <properties>
   <property name="id" type="int" value="104"/>
  </properties>
 </tile>
 <tile id="104">
  <properties>
   <property name="id" type="int" value="105"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="105">
  <properties>
   <property name="id" type="int" value="106"/>
  </properties>
 </tile>
 <tile id="106">
  <properties>
   <property name="id" type="int" value="107"/>
  </properties>
 </tile>
 <tile id="107">
  <properties>
   <property name="id" type="int" value="108"/>
  </properties>
 </tile>
 <tile id="108">
  <properties>
   <property name="id" type="int" value="109"/>
  </properties>
 </tile>
 <tile id="109">
  <properties>
   <property name="id" type="int" value="110"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="110">
  <properties>
   <property name="id" type="int" value="111"/>
  </properties>
 </tile>
 <tile id="111">
  <properties>
   <property name="id" type="int" value="112"/>
  </properties>
 </tile>
 <tile id="112">
  <properties>
   <property name="id" type="int" value="113"/>
  </properties>
 </tile>
 <tile id="113">
  <properties>
   <property name="id" type="int" value="114"/>
  </properties>
 </tile>
 <tile id="114">
  <properties>
   <property name="id" type="int" value="115"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
 <tile id="115">
  <properties>
   <property name="id" type="int" value="116"/>
  </properties>
 </tile>
 <tile id="116">
  <properties>
   <property name="id" type="int" value="117"/>
  </properties>
 </tile>
 <tile id="117">
  <properties>
   <property name="id" type="int" value="118"/>
  </properties>
 </tile>
 <tile id="118">
  <properties>
   <property name="id" type="int" value="119"/>
  </properties>
 </tile>
 <tile id="119">
  <properties>
   <property name="id" type="int" value="120"/>
   <property name="main" type="bool" value="true"/>
  </properties>
 </tile>
</tileset>
