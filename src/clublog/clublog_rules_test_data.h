// A cut of Club Log's country data of 12 April 2014 (the records keep their numbers) for the
// calls that the records place only with the software rules and the portable rules' finer
// points: KG4, Argentina's Antarctic calls, the French islands off Madagascar, slash prefixes
// (VQ9/A, FO/m), numbers of two digits before a call-area digit, whitelisted and not yet
// existing entities.
#pragma once

namespace quorvane {

inline constexpr const char* kClublogRulesTestData =
    R"xml(<clublog date='2014-04-12T08:30:04+00:00' xmlns='http://www.clublog.org/cty/v1.0'>
<entities>
	<entity>
		<adif>8</adif>
		<name>ALDABRA</name>
		<prefix>VQ9/A</prefix>
		<deleted>TRUE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>48.20</long>
		<lat>-8.22</lat>
		<end>1976-06-28T23:59:59+00:00</end>
	</entity>
	<entity>
		<adif>13</adif>
		<name>ANTARCTICA</name>
		<prefix>CE9</prefix>
		<deleted>FALSE</deleted>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
	</entity>
	<entity>
		<adif>15</adif>
		<name>ASIATIC RUSSIA</name>
		<prefix>UA0</prefix>
		<deleted>FALSE</deleted>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>83.00</long>
		<lat>55.00</lat>
	</entity>
	<entity>
		<adif>20</adif>
		<name>BAKER HOWLAND ISLANDS</name>
		<prefix>KH1</prefix>
		<deleted>FALSE</deleted>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-176.00</long>
		<lat>0.50</lat>
		<whitelist>TRUE</whitelist>
		<whitelist_start>1978-03-24T00:00:00+00:00</whitelist_start>
	</entity>
	<entity>
		<adif>24</adif>
		<name>BOUVET ISLAND</name>
		<prefix>3Y/B</prefix>
		<deleted>FALSE</deleted>
		<cqz>38</cqz>
		<cont>AF</cont>
		<long>3.40</long>
		<lat>-54.50</lat>
		<whitelist>TRUE</whitelist>
	</entity>
	<entity>
		<adif>33</adif>
		<name>CHAGOS ISLANDS</name>
		<prefix>VQ9</prefix>
		<deleted>FALSE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>72.40</long>
		<lat>-7.30</lat>
	</entity>
	<entity>
		<adif>45</adif>
		<name>DODECANESE</name>
		<prefix>SV5</prefix>
		<deleted>FALSE</deleted>
		<cqz>20</cqz>
		<cont>EU</cont>
		<long>28.20</long>
		<lat>36.40</lat>
	</entity>
	<entity>
		<adif>54</adif>
		<name>EUROPEAN RUSSIA</name>
		<prefix>UA</prefix>
		<deleted>FALSE</deleted>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
	</entity>
	<entity>
		<adif>75</adif>
		<name>GEORGIA</name>
		<prefix>4L</prefix>
		<deleted>FALSE</deleted>
		<cqz>21</cqz>
		<cont>AS</cont>
		<long>44.80</long>
		<lat>41.70</lat>
	</entity>
	<entity>
		<adif>99</adif>
		<name>GLORIOSO ISLAND</name>
		<prefix>FR/G</prefix>
		<deleted>FALSE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>47.30</long>
		<lat>-11.50</lat>
		<start>1960-06-25T00:00:00+00:00</start>
	</entity>
	<entity>
		<adif>100</adif>
		<name>ARGENTINA</name>
		<prefix>LU</prefix>
		<deleted>FALSE</deleted>
		<cqz>13</cqz>
		<cont>SA</cont>
		<long>-58.40</long>
		<lat>-34.60</lat>
	</entity>
	<entity>
		<adif>105</adif>
		<name>GUANTANAMO BAY</name>
		<prefix>KG4</prefix>
		<deleted>FALSE</deleted>
		<cqz>8</cqz>
		<cont>NA</cont>
		<long>-75.20</long>
		<lat>19.90</lat>
	</entity>
	<entity>
		<adif>110</adif>
		<name>HAWAII</name>
		<prefix>KH6</prefix>
		<deleted>FALSE</deleted>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-157.90</long>
		<lat>21.30</lat>
	</entity>
	<entity>
		<adif>124</adif>
		<name>JUAN DE NOVA, EUROPA</name>
		<prefix>FR/J</prefix>
		<deleted>FALSE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>41.60</long>
		<lat>-19.60</lat>
		<start>1960-06-25T00:00:00+00:00</start>
	</entity>
	<entity>
		<adif>175</adif>
		<name>FRENCH POLYNESIA</name>
		<prefix>FO</prefix>
		<deleted>FALSE</deleted>
		<cqz>32</cqz>
		<cont>OC</cont>
		<long>-149.50</long>
		<lat>-17.60</lat>
	</entity>
	<entity>
		<adif>199</adif>
		<name>PETER 1 ISLAND</name>
		<prefix>3Y/P</prefix>
		<deleted>FALSE</deleted>
		<cqz>12</cqz>
		<cont>AN</cont>
		<long>-90.60</long>
		<lat>-68.80</lat>
	</entity>
	<entity>
		<adif>223</adif>
		<name>ENGLAND</name>
		<prefix>G</prefix>
		<deleted>FALSE</deleted>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>-0.10</long>
		<lat>51.50</lat>
	</entity>
	<entity>
		<adif>236</adif>
		<name>GREECE</name>
		<prefix>SV</prefix>
		<deleted>FALSE</deleted>
		<cqz>20</cqz>
		<cont>EU</cont>
		<long>23.70</long>
		<lat>38.00</lat>
	</entity>
	<entity>
		<adif>238</adif>
		<name>SOUTH ORKNEY ISLANDS</name>
		<prefix>VP8O</prefix>
		<deleted>FALSE</deleted>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-45.50</long>
		<lat>-60.00</lat>
	</entity>
	<entity>
		<adif>240</adif>
		<name>SOUTH SANDWICH ISLANDS</name>
		<prefix>VP8S</prefix>
		<deleted>FALSE</deleted>
		<cqz>13</cqz>
		<cont>SA</cont>
		<long>-26.70</long>
		<lat>-57.00</lat>
	</entity>
	<entity>
		<adif>241</adif>
		<name>SOUTH SHETLAND ISLANDS</name>
		<prefix>VP8H</prefix>
		<deleted>FALSE</deleted>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-58.30</long>
		<lat>-62.00</lat>
	</entity>
	<entity>
		<adif>276</adif>
		<name>TROMELIN ISLAND</name>
		<prefix>FR/T</prefix>
		<deleted>FALSE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>54.40</long>
		<lat>-15.90</lat>
	</entity>
	<entity>
		<adif>291</adif>
		<name>UNITED STATES OF AMERICA</name>
		<prefix>K</prefix>
		<deleted>FALSE</deleted>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
	</entity>
	<entity>
		<adif>379</adif>
		<name>SEYCHELLES ISLANDS</name>
		<prefix>S7</prefix>
		<deleted>FALSE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>55.50</long>
		<lat>-4.60</lat>
	</entity>
	<entity>
		<adif>453</adif>
		<name>REUNION ISLAND</name>
		<prefix>FR</prefix>
		<deleted>FALSE</deleted>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>55.60</long>
		<lat>-21.10</lat>
	</entity>
	<entity>
		<adif>497</adif>
		<name>CROATIA</name>
		<prefix>9A</prefix>
		<deleted>FALSE</deleted>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.60</long>
		<lat>45.50</lat>
		<start>1991-06-26T00:00:00+00:00</start>
	</entity>
	<entity>
		<adif>509</adif>
		<name>MARQUESAS ISLANDS</name>
		<prefix>FO/M</prefix>
		<deleted>FALSE</deleted>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-139.50</long>
		<lat>-9.00</lat>
		<start>1998-04-01T00:00:00+00:00</start>
	</entity>
</entities>
<exceptions>
	<exception record='18336'>
		<call>KG4WAH</call>
		<entity>ALASKA</entity>
		<adif>6</adif>
		<cqz>1</cqz>
		<cont>NA</cont>
		<long>-150.00</long>
		<lat>61.20</lat>
		<start>2011-11-28T00:00:00+00:00</start>
		<end>2013-03-15T23:59:59+00:00</end>
	</exception>
	<exception record='12572'>
		<call>LU1ZG</call>
		<entity>ANTARCTICA</entity>
		<adif>13</adif>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
		<start>1983-01-01T00:00:00+00:00</start>
		<end>1991-12-31T23:59:59+00:00</end>
	</exception>
	<exception record='12573'>
		<call>LU1ZG</call>
		<entity>ANTARCTICA</entity>
		<adif>13</adif>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
		<start>1993-01-01T00:00:00+00:00</start>
	</exception>
	<exception record='20803'>
		<call>R11QRP/8</call>
		<entity>ASIATIC RUSSIA</entity>
		<adif>15</adif>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>83.00</long>
		<lat>55.00</lat>
		<start>2013-08-20T00:00:00+00:00</start>
		<end>2013-08-31T23:59:59+00:00</end>
	</exception>
	<exception record='19398'>
		<call>3Y/ZS6GCM</call>
		<entity>BOUVET ISLAND</entity>
		<adif>24</adif>
		<cqz>38</cqz>
		<cont>AF</cont>
		<long>3.40</long>
		<lat>-54.50</lat>
		<start>2007-12-13T00:00:00+00:00</start>
		<end>2007-12-19T23:59:59+00:00</end>
	</exception>
	<exception record='5026'>
		<call>4L1QRQ/3</call>
		<entity>EUROPEAN RUSSIA</entity>
		<adif>54</adif>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
		<start>1994-08-05T00:00:00+00:00</start>
		<end>1994-08-08T23:59:59+00:00</end>
	</exception>
	<exception record='23899'>
		<call>4L1QRQ</call>
		<entity>EUROPEAN RUSSIA</entity>
		<adif>54</adif>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
		<start>1990-08-03T00:00:00+00:00</start>
		<end>1994-08-08T23:59:59+00:00</end>
	</exception>
	<exception record='3698'>
		<call>FR/G/DG4FCD</call>
		<entity>GLORIOSO ISLAND</entity>
		<adif>99</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>47.30</long>
		<lat>-11.50</lat>
		<start>1992-05-14T00:00:00+00:00</start>
	</exception>
	<exception record='8045'>
		<call>KG4NEX</call>
		<entity>GUANTANAMO BAY</entity>
		<adif>105</adif>
		<cqz>8</cqz>
		<cont>NA</cont>
		<long>-75.20</long>
		<lat>19.90</lat>
		<end>1971-12-31T23:59:59+00:00</end>
	</exception>
	<exception record='23267'>
		<call>3Y0PI</call>
		<entity>PETER 1 ISLAND</entity>
		<adif>199</adif>
		<cqz>12</cqz>
		<cont>AN</cont>
		<long>-90.60</long>
		<lat>-68.80</lat>
		<start>1994-02-01T00:00:00+00:00</start>
		<end>1994-02-16T23:59:59+00:00</end>
	</exception>
	<exception record='16638'>
		<call>KH7XS</call>
		<entity>UNITED STATES OF AMERICA</entity>
		<adif>291</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
		<start>2011-04-27T00:00:00+00:00</start>
	</exception>
	<exception record='21569'>
		<call>VQ9/A</call>
		<entity>SEYCHELLES ISLANDS</entity>
		<adif>379</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>55.50</long>
		<lat>-4.60</lat>
		<start>1969-04-27T00:00:00+00:00</start>
		<end>1969-05-02T23:59:59+00:00</end>
	</exception>
	<exception record='21570'>
		<call>VQ9/A</call>
		<entity>SEYCHELLES ISLANDS</entity>
		<adif>379</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>55.50</long>
		<lat>-4.60</lat>
		<start>1969-05-21T00:00:00+00:00</start>
		<end>1969-06-06T23:59:59+00:00</end>
	</exception>
	<exception record='6928'>
		<call>FO/M/F6CTL</call>
		<entity>MARQUESAS ISLANDS</entity>
		<adif>509</adif>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-139.50</long>
		<lat>-9.00</lat>
		<start>1998-04-01T00:00:00+00:00</start>
	</exception>
</exceptions>
<prefixes>
	<prefix record='26'>
		<call>3Y</call>
		<entity>BOUVET ISLAND</entity>
		<adif>24</adif>
		<cqz>38</cqz>
		<cont>AF</cont>
		<long>3.40</long>
		<lat>-54.50</lat>
	</prefix>
	<prefix record='98'>
		<call>9A</call>
		<entity>CROATIA</entity>
		<adif>497</adif>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>15.60</long>
		<lat>45.50</lat>
	</prefix>
	<prefix record='364'>
		<call>LU1Z</call>
		<entity>ANTARCTICA</entity>
		<adif>13</adif>
		<cqz>13</cqz>
		<cont>AN</cont>
		<long>-64.00</long>
		<lat>-65.00</lat>
	</prefix>
	<prefix record='605'>
		<call>FO</call>
		<entity>FRENCH POLYNESIA</entity>
		<adif>175</adif>
		<cqz>32</cqz>
		<cont>OC</cont>
		<long>-149.50</long>
		<lat>-17.60</lat>
	</prefix>
	<prefix record='612'>
		<call>FO/m</call>
		<entity>MARQUESAS ISLANDS</entity>
		<adif>509</adif>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-139.50</long>
		<lat>-9.00</lat>
	</prefix>
	<prefix record='615'>
		<call>FR</call>
		<entity>REUNION ISLAND</entity>
		<adif>453</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>55.60</long>
		<lat>-21.10</lat>
	</prefix>
	<prefix record='617'>
		<call>FR/g</call>
		<entity>GLORIOSO ISLAND</entity>
		<adif>99</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>47.30</long>
		<lat>-11.50</lat>
	</prefix>
	<prefix record='621'>
		<call>FR/t</call>
		<entity>TROMELIN ISLAND</entity>
		<adif>276</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>54.40</long>
		<lat>-15.90</lat>
	</prefix>
	<prefix record='647'>
		<call>G</call>
		<entity>ENGLAND</entity>
		<adif>223</adif>
		<cqz>14</cqz>
		<cont>EU</cont>
		<long>-0.10</long>
		<lat>51.50</lat>
	</prefix>
	<prefix record='1196'>
		<call>K</call>
		<entity>UNITED STATES OF AMERICA</entity>
		<adif>291</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
	</prefix>
	<prefix record='1208'>
		<call>W</call>
		<entity>UNITED STATES OF AMERICA</entity>
		<adif>291</adif>
		<cqz>5</cqz>
		<cont>NA</cont>
		<long>-87.90</long>
		<lat>43.00</lat>
	</prefix>
	<prefix record='1722'>
		<call>LU</call>
		<entity>ARGENTINA</entity>
		<adif>100</adif>
		<cqz>13</cqz>
		<cont>SA</cont>
		<long>-58.40</long>
		<lat>-34.60</lat>
	</prefix>
	<prefix record='1723'>
		<call>AY</call>
		<entity>ARGENTINA</entity>
		<adif>100</adif>
		<cqz>13</cqz>
		<cont>SA</cont>
		<long>-58.40</long>
		<lat>-34.60</lat>
	</prefix>
	<prefix record='2229'>
		<call>SX</call>
		<entity>GREECE</entity>
		<adif>236</adif>
		<cqz>20</cqz>
		<cont>EU</cont>
		<long>23.70</long>
		<lat>38.00</lat>
	</prefix>
	<prefix record='2282'>
		<call>R</call>
		<entity>EUROPEAN RUSSIA</entity>
		<adif>54</adif>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
	</prefix>
	<prefix record='2334'>
		<call>R0</call>
		<entity>ASIATIC RUSSIA</entity>
		<adif>15</adif>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>83.00</long>
		<lat>55.00</lat>
	</prefix>
	<prefix record='4204'>
		<call>VQ9/A</call>
		<entity>ALDABRA</entity>
		<adif>8</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>48.20</long>
		<lat>-8.22</lat>
		<end>1976-06-28T23:59:59+00:00</end>
	</prefix>
	<prefix record='4460'>
		<call>R8</call>
		<entity>UZBEKISTAN</entity>
		<adif>292</adif>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>69.30</long>
		<lat>41.20</lat>
		<end>1993-12-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='4815'>
		<call>UE</call>
		<entity>EUROPEAN RUSSIA</entity>
		<adif>54</adif>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
		<start>1994-01-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='5464'>
		<call>KH7</call>
		<entity>KURE ISLAND</entity>
		<adif>138</adif>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-178.40</long>
		<lat>28.40</lat>
		<end>1995-03-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='5476'>
		<call>4L</call>
		<entity>GEORGIA</entity>
		<adif>75</adif>
		<cqz>21</cqz>
		<cont>AS</cont>
		<long>44.80</long>
		<lat>41.70</lat>
		<start>1990-08-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='5477'>
		<call>4L</call>
		<entity>EUROPEAN RUSSIA</entity>
		<adif>54</adif>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
		<end>1990-07-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='5965'>
		<call>R8</call>
		<entity>ASIATIC RUSSIA</entity>
		<adif>15</adif>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>83.00</long>
		<lat>55.00</lat>
		<start>2010-01-23T00:00:00+00:00</start>
	</prefix>
	<prefix record='6357'>
		<call>9A</call>
		<entity>SAN MARINO</entity>
		<adif>278</adif>
		<cqz>15</cqz>
		<cont>EU</cont>
		<long>12.30</long>
		<lat>43.90</lat>
		<end>1985-12-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='6911'>
		<call>SX5</call>
		<entity>DODECANESE</entity>
		<adif>45</adif>
		<cqz>20</cqz>
		<cont>EU</cont>
		<long>28.20</long>
		<lat>36.40</lat>
		<start>1979-02-04T00:00:00+00:00</start>
	</prefix>
	<prefix record='6919'>
		<call>4L3</call>
		<entity>EUROPEAN RUSSIA</entity>
		<adif>54</adif>
		<cqz>16</cqz>
		<cont>EU</cont>
		<long>37.60</long>
		<lat>55.80</lat>
		<end>1993-03-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='6975'>
		<call>FR/J</call>
		<entity>JUAN DE NOVA, EUROPA</entity>
		<adif>124</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>41.60</long>
		<lat>-19.60</lat>
		<start>1960-06-26T00:00:00+00:00</start>
	</prefix>
	<prefix record='7184'>
		<call>VQ9</call>
		<entity>SEYCHELLES ISLANDS</entity>
		<adif>379</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>55.50</long>
		<lat>-4.60</lat>
		<end>1976-12-31T23:59:59+00:00</end>
	</prefix>
	<prefix record='7204'>
		<call>UA9</call>
		<entity>ASIATIC RUSSIA</entity>
		<adif>15</adif>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>83.00</long>
		<lat>55.00</lat>
	</prefix>
	<prefix record='7205'>
		<call>VQ9</call>
		<entity>CHAGOS ISLANDS</entity>
		<adif>33</adif>
		<cqz>39</cqz>
		<cont>AF</cont>
		<long>72.40</long>
		<lat>-7.30</lat>
		<start>1977-01-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='7301'>
		<call>UE9</call>
		<entity>ASIATIC RUSSIA</entity>
		<adif>15</adif>
		<cqz>17</cqz>
		<cont>AS</cont>
		<long>83.00</long>
		<lat>55.00</lat>
		<start>1980-01-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='7330'>
		<call>KH7</call>
		<entity>HAWAII</entity>
		<adif>110</adif>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-157.90</long>
		<lat>21.30</lat>
		<start>1995-04-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='7355'>
		<call>KG4</call>
		<entity>GUANTANAMO BAY</entity>
		<adif>105</adif>
		<cqz>8</cqz>
		<cont>NA</cont>
		<long>-75.20</long>
		<lat>19.90</lat>
		<start>1949-01-01T00:00:00+00:00</start>
	</prefix>
	<prefix record='7422'>
		<call>KH1</call>
		<entity>BAKER HOWLAND ISLANDS</entity>
		<adif>20</adif>
		<cqz>31</cqz>
		<cont>OC</cont>
		<long>-176.00</long>
		<lat>0.50</lat>
		<start>1978-03-24T00:00:00+00:00</start>
	</prefix>
</prefixes>
<invalid_operations>
	<invalid record='23269'>
		<call>3Y0PI</call>
		<start>1994-02-17T00:00:00+00:00</start>
	</invalid>
	<invalid record='1392'>
		<call>FR/DG4FCD</call>
	</invalid>
	<invalid record='7753'>
		<call>AY1ZA</call>
		<start>2004-03-01T00:00:00+00:00</start>
	</invalid>
	<invalid record='23271'>
		<call>3Y0PI</call>
		<end>1994-01-31T23:59:59+00:00</end>
	</invalid>
</invalid_operations>
<zone_exceptions>
	<zone_exception record='450'>
		<call>KH7XS/P/W4</call>
		<zone>5</zone>
	</zone_exception>
</zone_exceptions>
</clublog>
)xml";

}  // namespace quorvane
