<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="items" tilewidth="16" tileheight="16" tilecount="76" columns="16">
 <image source="items.png" width="256" height="80"/>
 <tile id="0">
  <properties>
   <property name="item_id" type="int" value="101"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="item_id" type="int" value="102"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="item_id" type="int" value="103"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="item_id" type="int" value="104"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="item_id" type="int" value="105"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="item_id" type="int" value="106"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="item_id" type="int" value="107"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="item_id" type="int" value="108"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="item_id" type="int" value="109"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="item_id" type="int" value="110"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="item_id" type="int" value="111"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="item_id" type="int" value="112"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="item_id" type="int" value="200"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="item_id" type="int" value="217"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="item_id" type="int" value="219"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="item_id" type="int" value="220"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="item_id" type="int" value="221"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="item_id" type="int" value="222"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="item_id" type="int" value="223"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="item_id" type="int" value="224"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="item_id" type="int" value="225"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="item_id" type="int" value="301"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="item_id" type="int" value="302"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="item_id" type="int" value="303"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="item_id" type="int" value="304"/>
  </properties>
 </tile>
 <tile id="25">
  <properties>
   <property name="item_id" type="int" value="305"/>
  </properties>
 </tile>
 <tile id="26">
  <properties>
   <property name="item_id" type="int" value="306"/>
  </properties>
 </tile>
 <tile id="27">
  <properties>
   <property name="item_id" type="int" value="401"/>
  </properties>
 </tile>
 <tile id="28">
  <properties>
   <property name="item_id" type="int" value="601"/>
  </properties>
 </tile>
 <tile id="29">
  <properties>
   <property name="item_id" type="int" value="602"/>
  </properties>
 </tile>
 <tile id="30">
  <properties>
   <property name="item_id" type="int" value="603"/>
  </properties>
 </tile>
 <tile id="31">
  <properties>
   <property name="item_id" type="int" value="604"/>
  </properties>
 </tile>
 <tile id="32">
  <properties>
   <property name="item_id" type="int" value="605"/>
  </properties>
 </tile>
 <tile id="33">
  <properties>
   <property name="item_id" type="int" value="606"/>
  </properties>
 </tile>
 <tile id="34">
  <properties>
   <property name="item_id" type="int" value="608"/>
  </properties>
 </tile>
 <tile id="35">
  <properties>
   <property name="item_id" type="int" value="701"/>
  </properties>
 </tile>
 <tile id="36">
  <properties>
   <property name="item_id" type="int" value="702"/>
  </properties>
 </tile>
 <tile id="37">
  <properties>
   <property name="item_id" type="int" value="704"/>
  </properties>
 </tile>
 <tile id="38">
  <properties>
   <property name="item_id" type="int" value="101"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="39">
  <properties>
   <property name="item_id" type="int" value="102"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="40">
  <properties>
   <property name="item_id" type="int" value="103"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="41">
  <properties>
   <property name="item_id" type="int" value="104"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="42">
  <properties>
   <property name="item_id" type="int" value="105"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="43">
  <properties>
   <property name="item_id" type="int" value="106"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="44">
  <properties>
   <property name="item_id" type="int" value="107"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="45">
  <properties>
   <property name="item_id" type="int" value="110"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="46">
  <properties>
   <property name="item_id" type="int" value="111"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="47">
  <properties>
   <property name="item_id" type="int" value="112"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="48">
  <properties>
   <property name="item_id" type="int" value="304"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="49">
  <properties>
   <property name="item_id" type="int" value="306"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="50">
  <properties>
   <property name="item_id" type="int" value="401"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="51">
  <properties>
   <property name="item_id" type="int" value="601"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="52">
  <properties>
   <property name="item_id" type="int" value="602"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="53">
  <properties>
   <property name="item_id" type="int" value="604"/>
   <property name="type_move" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="54">
  <properties>
   <property name="item_id" type="int" value="103"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="55">
  <properties>
   <property name="item_id" type="int" value="105"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="56">
  <properties>
   <property name="item_id" type="int" value="106"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="57">
  <properties>
   <property name="item_id" type="int" value="107"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="58">
  <properties>
   <property name="item_id" type="int" value="110"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="59">
  <properties>
   <property name="item_id" type="int" value="111"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="60">
  <properties>
   <property name="item_id" type="int" value="401"/>
   <property name="type_move" type="int" value="2"/>
  </properties>
 </tile>
 <tile id="61">
  <properties>
   <property name="item_id" type="int" value="105"/>
   <property name="type_move" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="62">
  <properties>
   <property name="item_id" type="int" value="106"/>
   <property name="type_move" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="63">
  <properties>
   <property name="item_id" type="int" value="107"/>
   <property name="type_move" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="64">
  <properties>
   <property name="item_id" type="int" value="401"/>
   <property name="type_move" type="int" value="3"/>
  </properties>
 </tile>
 <tile id="65">
  <properties>
   <property name="item_id" type="int" value="105"/>
   <property name="type_move" type="int" value="4"/>
  </properties>
 </tile>
 <tile id="66">
  <properties>
   <property name="item_id" type="int" value="106"/>
   <property name="type_move" type="int" value="4"/>
  </properties>
 </tile>
 <tile id="67">
  <properties>
   <property name="item_id" type="int" value="107"/>
   <property name="type_move" type="int" value="4"/>
  </properties>
 </tile>
 <tile id="68">
  <properties>
   <property name="item_id" type="int" value="401"/>
   <property name="type_move" type="int" value="4"/>
  </properties>
 </tile>
 <tile id="69">
  <properties>
   <property name="item_id" type="int" value="601"/>
   <property name="type_equip" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="70">
  <properties>
   <property name="item_id" type="int" value="602"/>
   <property name="type_equip" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="71">
  <properties>
   <property name="item_id" type="int" value="604"/>
   <property name="type_equip" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="72">
  <properties>
   <property name="item_id" type="int" value="603"/>
   <property name="type_bring" type="int" value="104"/>
  </properties>
 </tile>
 <tile id="73">
  <properties>
   <property name="item_id" type="int" value="603"/>
   <property name="type_bring" type="int" value="107"/>
  </properties>
 </tile>
 <tile id="74">
  <properties>
   <property name="item_id" type="int" value="603"/>
   <property name="type_bring" type="int" value="401"/>
  </properties>
 </tile>
 <tile id="75">
  <properties>
   <property name="item_id" type="int" value="603"/>
   <property name="type_bring" type="int" value="103"/>
  </properties>
 </tile>
</tileset>
